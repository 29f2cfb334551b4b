// The part of the Open dialog that is the same on every platform: where it
// starts. The platforms' own memories differ (Qt keeps the folder its last
// dialog showed; Windows the folder of the last file the program picked, in
// the registry across runs, ahead of any other), so this layer keeps its own.
#include "gui/filedialog.h"

#include "gui/backend.h"

namespace {

// Where the last Open dialog of the program ended.
CString& LastFolder() {
    static CString folder;
    return folder;
}

} // namespace

CString CFileDialog::InitialFolder() const {
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir && gui::IsFolder(m_ofn.lpstrInitialDir))
        return CString(m_ofn.lpstrInitialDir);
    // The last one may have been removed since.
    if (!LastFolder().IsEmpty() && gui::IsFolder(LastFolder().c_str()))
        return LastFolder();
    return CString();
}

void CFileDialog::EndIn(const CString& folder) {
    if (!folder.IsEmpty())
        LastFolder() = folder;
}

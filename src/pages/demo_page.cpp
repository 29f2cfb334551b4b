#include "pages/demo_page.h"

#include <climits>

#include "args/arglist.h"
#include "base/number.h"
#include "gui/cmdmap.h"
#include "pages/browse.h"
#include "res/demo_page.h"
#include "res/ids.h"

using namespace res::demo_page;

namespace {

constexpr char kLmpFilter[] = "LMP Files (*.lmp)\0*.LMP\0";
// The Open dialog takes only existing files: a demo to record is typed in.
constexpr BrowseSpec kDemo = {"Select a Demo", kLmpFilter, InsertRule::Quoted, IDC_DEMO_FILE};

// The radio buttons in template order.
enum DemoMode { kRecord, kRecordFrom, kPlay, kTimeDemo, kFastDemo, kNone };

// The slot the engine counts from 0; -1 when none was given. Saturates
// rather than wrapping below the int range.
int EngineSlot(const CString& typed) {
    const int slot = TextToInt(typed);
    return slot == INT_MIN ? INT_MIN : slot - 1;
}

} // namespace

CDemoPage::CDemoPage(CWnd* pParent)
    : COptionPage(res::IDD_DEMO_PAGE, "Demo/Savegame Options", pParent), m_nDemoMode(-1) {}

void CDemoPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SAVE_DIR, m_strSaveDir);
    DDX_Text(pDX, IDC_LOAD_SLOT, m_strLoadSlot);
    DDX_Text(pDX, IDC_DEMO_FILE, m_strDemoFile);
    DDX_Radio(pDX, IDC_RECORD, m_nDemoMode);
}

BOOL CDemoPage::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nDemoMode = kNone;
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDemoPage::OnCommand(UINT nID) {
    static const CommandEntry<CDemoPage> kCommands[] = {
        {IDC_BROWSE_DEMO, &CDemoPage::OnBrowseDemo},
    };
    return DispatchCommand(this, kCommands, nID) || CDialog::OnCommand(nID);
}

void CDemoPage::WriteArgs(std::ostream& out) {
    CArgList args;
    args.AddString("-save", m_strSaveDir, "");
    const int slot = EngineSlot(m_strLoadSlot);
    // Recording from a slot names the slot in its own line.
    if (m_nDemoMode != kRecordFrom)
        args.AddInt("-loadgame", slot, -1);
    switch (m_nDemoMode) {
    case kRecord:
        args.AddString("-record", m_strDemoFile, "");
        break;
    case kRecordFrom:
        if (slot != -1)
            args.AddIndexedString("-recordfrom", slot, m_strDemoFile, "");
        break;
    case kPlay:
        args.AddString("-playdemo", m_strDemoFile, "");
        break;
    case kTimeDemo:
        args.AddString("-timedemo", m_strDemoFile, "");
        break;
    case kFastDemo:
        args.AddString("-fastdemo", m_strDemoFile, "");
        break;
    default: // "None", or no button
        break;
    }
    args.WriteAll(out);
}

void CDemoPage::OnBrowseDemo() { BrowseInto(*this, m_strDemoFile, kDemo); }

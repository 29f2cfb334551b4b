// The Demo/Savegame Options page: the save directory, the slot to load, and
// a demo to record, play or time.
#pragma once

#include <ostream>

#include "base/cstring.h"
#include "pages/option_page.h"

class CDemoPage : public COptionPage {
public:
    explicit CDemoPage(CWnd* pParent);
    ~CDemoPage() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;

    void WriteArgs(std::ostream& out) override;

    void OnBrowseDemo();

    CString m_strSaveDir;
    CString m_strLoadSlot; // as typed, counting from 1
    CString m_strDemoFile;
    // Radio index: 0 "Record", 1 "Record from save slot", 2 "Play",
    // 3 "Time demo", 4 "Fast demo", 5 "None"; -1 none.
    int m_nDemoMode;
};

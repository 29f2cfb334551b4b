// The main dialog: five option pages on a tab control, Launch and Cancel, and
// a menu bar. It owns the pages, holds the IWAD catalogue and the tool paths,
// and carries out the launch.
#pragma once

#include "base/cstring.h"
#include "gui/dialog.h"
#include "pages/page_tab_ctrl.h"

class CFilePage;
class CGameplayPage;
class CDeathmatchPage;
class CDemoPage;
class CSystemPage;

class CFrontendDlg : public CDialog {
public:
    explicit CFrontendDlg(CWnd* pParent = nullptr);
    ~CFrontendDlg() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The launch. The dialog stays open for the next one.
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;
    void OnDestroy() override;

    // True when the file could be opened, written and closed; a file that
    // could not be written completely is removed again.
    bool WriteResponseFile(const char* path);
    void OnExit();
    // The fifteen persistent paths: read as the last step of OnInitDialog,
    // written while the window is destroyed. A first run makes their key
    // after the window's first paint (or before the save, if sooner).
    void LoadSettings();
    void SaveSettings();

    CFilePage* m_pFilePage;
    CGameplayPage* m_pGameplayPage;
    CDeathmatchPage* m_pDeathmatchPage;
    CDemoPage* m_pDemoPage;
    CSystemPage* m_pSystemPage;
    CString m_strDoomIwad;
    CString m_strDoom2Iwad;
    CString m_strFinalDoomIwad1;
    CString m_strFinalDoomIwad2;
    CString m_strCustomIwad;
    CString m_strSligeExe;
    CString m_strBspExe;
    int m_bSligeWadMade;
    CString m_strSligeWadPath;
    CString m_strSligeWadShortPath;
    CPageTabCtrl m_tabCtrl;

private:
    void CreatePendingSettingsKey();
    // A first run's settings key, still to be made.
    bool m_bSettingsKeyPending = false;
    // Every page, in the fixed order File, Gameplay, DM, Demo/Savegame,
    // System/Debug; null for a page that does not exist.
    template <class Visit> void ForEachPage(Visit visit);
};

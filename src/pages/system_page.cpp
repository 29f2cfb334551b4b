#include "pages/system_page.h"

#include "args/arglist.h"
#include "base/number.h"
#include "res/ids.h"

CSystemPage::CSystemPage(CWnd* pParent)
    : CDialog(res::IDD_SYSTEM_PAGE, pParent), m_bVerboseDeh(0), m_bDevparm(0), m_bBlockmap(0), m_bNoBlit(0),
      m_bNoDraw(0), m_bNoMusic(0), m_bNoSfx(0), m_bNoSound(0), m_nDebugLog(-1), m_bVerboseOkl(0) {}

void CSystemPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1018, m_bVerboseDeh);
    DDX_Check(pDX, 1007, m_bDevparm);
    DDX_Text(pDX, 1028, m_strDehOutFile);
    DDX_Text(pDX, 1030, m_strHeapSize);
    DDX_Text(pDX, 1029, m_strNumParticles);
    DDX_Text(pDX, 1031, m_strSpeed);
    DDX_Check(pDX, 1016, m_bBlockmap);
    DDX_Check(pDX, 1013, m_bNoBlit);
    DDX_Check(pDX, 1012, m_bNoDraw);
    DDX_Check(pDX, 1011, m_bNoMusic);
    DDX_Check(pDX, 1010, m_bNoSfx);
    DDX_Check(pDX, 1009, m_bNoSound);
    DDX_Radio(pDX, 1014, m_nDebugLog);
    DDX_Check(pDX, 1032, m_bVerboseOkl);
}

BOOL CSystemPage::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nDebugLog = 2; // "No logging"
    UpdateData(FALSE);
    return TRUE;
}

void CSystemPage::WriteArgs(std::ostream& out) {
    CArgList args;
    // The file box counts only with verbose logging; empty, the switch stands alone.
    if (m_bVerboseDeh != 0) {
        if (m_strDehOutFile != "")
            args.AddString("-dehout", m_strDehOutFile, "");
        else
            args.AddSwitch("-dehout", true, false);
    }
    if (m_nDebugLog == 0)
        args.AddSwitch("-debugfile", true, false);
    else if (m_nDebugLog == 1)
        args.AddSwitch("-debugstd", true, false);
    args.AddSwitch("-devparm", m_bDevparm != 0, false);
    args.AddSwitch("-blockmap", m_bBlockmap != 0, false);
    args.AddSwitch("-noblit", m_bNoBlit != 0, false);
    args.AddSwitch("-nodraw", m_bNoDraw != 0, false);
    args.AddSwitch("-nomusic", m_bNoMusic != 0, false);
    args.AddSwitch("-nosfx", m_bNoSfx != 0, false);
    args.AddSwitch("-nosound", m_bNoSound != 0, false);
    args.AddSwitch("-oklout", m_bVerboseOkl != 0, false);
    args.AddInt("-speed", TextToInt(m_strSpeed), 0);
    args.AddInt("-heapsize", TextToInt(m_strHeapSize), 0);
    args.AddInt("-numparticles", TextToInt(m_strNumParticles), 0);
    args.WriteAll(out);
}

/*
 * Turns the debugging, sound and resource settings into arguments. The fields are filled from the
 * controls by DoDataExchange, and WriteArgs works from them alone. Most boxes map to one switch
 * each, but the DeHackEd output combines a box with a file name, and the log choice picks between
 * two switches or none.
 */
#include "pages/system_page.h"

#include "args/arglist.h"
#include "base/number.h"
#include "res/ids.h"
#include "res/system_page.h"

using namespace res::system_page;

CSystemPage::CSystemPage(CWnd* pParent)
    : COptionPage(res::IDD_SYSTEM_PAGE, "System/Debug Options", pParent), m_bVerboseDeh(0), m_bDevparm(0),
      m_bBlockmap(0), m_bNoBlit(0), m_bNoDraw(0), m_bNoMusic(0), m_bNoSfx(0), m_bNoSound(0), m_nDebugLog(-1),
      m_bVerboseOkl(0) {}

void CSystemPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_VERBOSE_DEH, m_bVerboseDeh);
    DDX_Check(pDX, IDC_DEVPARM, m_bDevparm);
    DDX_Text(pDX, IDC_DEH_OUT_FILE, m_strDehOutFile);
    DDX_Text(pDX, IDC_HEAP_SIZE, m_strHeapSize);
    DDX_Text(pDX, IDC_NUM_PARTICLES, m_strNumParticles);
    DDX_Text(pDX, IDC_SPEED, m_strSpeed);
    DDX_Check(pDX, IDC_BLOCKMAP, m_bBlockmap);
    DDX_Check(pDX, IDC_NO_BLIT, m_bNoBlit);
    DDX_Check(pDX, IDC_NO_DRAW, m_bNoDraw);
    DDX_Check(pDX, IDC_NO_MUSIC, m_bNoMusic);
    DDX_Check(pDX, IDC_NO_SFX, m_bNoSfx);
    DDX_Check(pDX, IDC_NO_SOUND, m_bNoSound);
    // The index counts from this first button of the group: 0 is the log file, and 2 is the choice
    // that OnInitDialog sets.
    DDX_Radio(pDX, IDC_LOG_FILE, m_nDebugLog);
    DDX_Check(pDX, IDC_VERBOSE_OKL, m_bVerboseOkl);
}

BOOL CSystemPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // Set after the base class call, and shown by UpdateData; the constructor's -1 would leave no
    // button checked.
    m_nDebugLog = 2; // "No logging"
    UpdateData(FALSE);
    return TRUE;
}

void CSystemPage::WriteArgs(std::ostream& out) {
    CArgList args;
    // The file box counts only with verbose logging; empty, the switch stands alone.
    if (m_bVerboseDeh != 0) {
        // An empty name equals AddString's default and would write nothing, so the bare switch
        // needs its own branch. A name typed while the box is clear is kept in the field but not
        // written.
        if (m_strDehOutFile != "")
            args.AddString("-dehout", m_strDehOutFile, "");
        else
            args.AddSwitch("-dehout", true, false);
    }
    // Only 0 and 1 write a line; 2 and -1 both mean no logging switch.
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
    // These three are typed as text and converted here; a result of 0 counts as not set and leaves
    // the engine's own value in force.
    args.AddInt("-speed", TextToInt(m_strSpeed), 0);
    args.AddInt("-heapsize", TextToInt(m_strHeapSize), 0);
    args.AddInt("-numparticles", TextToInt(m_strNumParticles), 0);
    args.WriteAll(out);
}

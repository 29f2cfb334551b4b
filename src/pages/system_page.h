// The System/Debug Options page: developer and diagnostic switches, debug
// logging, and three numbers typed as digits.
#pragma once

#include <ostream>

#include "base/cstring.h"
#include "pages/option_page.h"

class CSystemPage : public COptionPage {
public:
    explicit CSystemPage(CWnd* pParent);
    ~CSystemPage() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void WriteArgs(std::ostream& out) override;

    BOOL m_bVerboseDeh;
    BOOL m_bDevparm;
    CString m_strDehOutFile;
    CString m_strHeapSize;
    CString m_strNumParticles;
    CString m_strSpeed;
    BOOL m_bBlockmap;
    BOOL m_bNoBlit;
    BOOL m_bNoDraw;
    BOOL m_bNoMusic;
    BOOL m_bNoSfx;
    BOOL m_bNoSound;
    // Radio index: 0 "Log to file", 1 "Log to stderr", 2 "No logging"; -1 none.
    int m_nDebugLog;
    BOOL m_bVerboseOkl;
};

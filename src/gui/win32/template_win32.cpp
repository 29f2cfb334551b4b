// Dialog templates in memory, as the resource compiler would lay them out: a
// DLGTEMPLATE with the dialog's styles, caption and font, then one
// DLGITEMTEMPLATE per control in template order, each on a DWORD boundary,
// naming its window class.
#include <windows.h>

#include <string>

#include "base/number.h"
#include "base/utf16.h"
#include "gui/win32/state.h"

namespace gui {

namespace {

using res::ControlKind;

struct ClassOf {
    ControlKind kind;
    const wchar_t* className;
    DWORD typeStyle; // the style the kind stands for, when the table gives none
    DWORD typeMask;
};

constexpr ClassOf kClasses[] = {
    {ControlKind::Static, L"Static", SS_LEFT, SS_TYPEMASK},
    {ControlKind::Icon, L"Static", SS_ICON, SS_TYPEMASK},
    {ControlKind::Edit, L"Edit", 0, 0},
    {ControlKind::PushButton, L"Button", BS_PUSHBUTTON, BS_TYPEMASK},
    {ControlKind::CheckBox, L"Button", BS_AUTOCHECKBOX, BS_TYPEMASK},
    {ControlKind::RadioButton, L"Button", BS_AUTORADIOBUTTON, BS_TYPEMASK},
    {ControlKind::GroupBox, L"Button", BS_GROUPBOX, BS_TYPEMASK},
    {ControlKind::TabControl, WC_TABCONTROLW, 0, 0},
};

const ClassOf& ClassFor(ControlKind kind) {
    for (const ClassOf& entry : kClasses)
        if (entry.kind == kind)
            return entry;
    return kClasses[0];
}

class TemplateWriter {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
    // The program's UTF-8 text, ended by a NUL.
    void Text(const char* text) {
        for (const char16_t c : text::Utf16FromUtf8(text ? text : ""))
            Word(static_cast<WORD>(c));
        Word(0);
    }
    void Wide(const wchar_t* text) {
        for (; *text; ++text)
            Word(static_cast<WORD>(*text));
        Word(0);
    }
    void AlignDword() {
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

} // namespace

std::vector<WORD> BuildDialogTemplate(const res::DialogTemplate& tpl) {
    TemplateWriter out;
    const bool font = tpl.fontFace != nullptr;
    out.Dword(tpl.style | (font ? DS_SETFONT : 0));
    out.Dword(tpl.exStyle);
    out.Word(static_cast<WORD>(tpl.controls.size()));
    out.Short(tpl.x);
    out.Short(tpl.y);
    out.Short(tpl.cx);
    out.Short(tpl.cy);
    out.Word(0); // the menu bar is built from its table once the window exists
    out.Word(0); // the dialog manager's own window class
    out.Text(tpl.caption);
    if (font) {
        out.Word(static_cast<WORD>(tpl.pointSize));
        out.Text(tpl.fontFace);
    }
    for (const res::ControlTemplate& c : tpl.controls) {
        out.AlignDword();
        const ClassOf& cls = ClassFor(c.kind);
        DWORD style = c.style | WS_CHILD;
        if (cls.typeMask != 0 && (style & cls.typeMask) == 0)
            style |= cls.typeStyle;
        out.Dword(style);
        out.Dword(0);
        out.Short(c.x);
        out.Short(c.y);
        out.Short(c.cx);
        out.Short(c.cy);
        out.Word(static_cast<WORD>(c.id));
        out.Wide(cls.className);
        if (c.kind == ControlKind::Icon) {
            // An icon's caption is the number of its resource.
            out.Word(0xFFFF);
            out.Word(static_cast<WORD>(TextToInt(c.caption ? c.caption : "0")));
        } else {
            out.Text(c.caption);
        }
        out.Word(0); // no creation data
    }
    return out.Take();
}

} // namespace gui

// The template renderer: control geometry in dialog units of the dialog's
// font, the client area of a top-level dialog, child templates, the font,
// and the template numbers the widgets carry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "res/ids.h"
#include "res/templates.h"
#include "support/window_helpers.h"

// Readable failures for Qt's geometry types.
static void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
// These overloads stand in the global namespace because argument-dependent lookup searches there
// for Qt's types; inside the unnamed namespace below GoogleTest would not find them.
static void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << "," << p.y() << ")"; }
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }

namespace {

using namespace res;

constexpr Style kChild = WS_CHILD | WS_VISIBLE;

// One control of every kind, at positions whose pixels round both ways.
constexpr ControlTemplate kKinds[] = {
    {700, ControlKind::Static, "Name", 7, 9, 30, 8, kChild | SS_LEFT},
    {701, ControlKind::Edit, "", 41, 7, 61, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {702, ControlKind::PushButton, "Go", 107, 7, 37, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {703, ControlKind::GroupBox, "Frame", 5, 25, 141, 61, kChild | BS_GROUPBOX},
    {704, ControlKind::CheckBox, "Box", 11, 37, 40, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {705, ControlKind::RadioButton, "One", 11, 51, 40, 10, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {706, ControlKind::RadioButton, "Two", 11, 65, 40, 10, kChild | BS_AUTORADIOBUTTON},
    {707, ControlKind::TabControl, "Tab1", 57, 37, 83, 45, kChild | WS_TABSTOP},
    {708, ControlKind::Edit, "", 3, 91, 17, 11, kChild | WS_BORDER | WS_TABSTOP},
};

// The 0 before the control list is the menu: there is none, so the client area should fill the
// window.
constexpr DialogTemplate kKindsDialog = {
    9100, "Kinds",         0, 0, 151,    107, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,    "MS Sans Serif", 8, 0, kKinds,
};

// The same controls as in kKindsDialog, but in a bordered child. It lacks WS_VISIBLE, so a test
// has to call ShowWindow.
constexpr DialogTemplate kKindsPage = {
    9101, nullptr, 11, 13, 151, 107, WS_CHILD | WS_BORDER | DS_CONTROL | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kKinds,
};

// A host for child templates, with a menu bar so that a child's position
// has to be counted from the client area, not from the window.
constexpr DialogTemplate kHost = {
    9102, "Host", 0, 0, 300, 220, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, IDR_MAIN_MENU, {},
};

// The dialog's own base units on Windows' MapDialogRect.
QRect MapDialogRect(int x, int y, int cx, int cy, const gui::BaseUnits& u) {
    const int left = gui::MulDiv(x, u.cx, 4);
    const int top = gui::MulDiv(y, u.cy, 8);
    // The far edges are scaled, not the width and height, so a size can differ by a pixel from the
    // scaled size. With units of 6 by 13, the edit at x 41 and 61 wide runs from 62 (61.5 rounded)
    // to 153 and is 91 pixels wide, while 61 scaled alone would give 92.
    const int right = gui::MulDiv(x + cx, u.cx, 4);
    const int bottom = gui::MulDiv(y + cy, u.cy, 8);
    return QRect(left, top, right - left, bottom - top);
}

// The units depend on the fonts of the machine, so the tests derive their expected pixels from
// these instead of from fixed numbers.
gui::BaseUnits UnitsOf(const DialogTemplate& tpl) { return gui::MeasureBaseUnits(gui::DialogFont(tpl)); }

// A top-level dialog of a template, shown, and destroyed with the object.
class Shown {
public:
    explicit Shown(const DialogTemplate& tpl) : m_dlg(tpl) { Show(); }
    explicit Shown(UINT id) : m_dlg(id) { Show(); }
    // Destroys the window while the dialog object is still whole; m_dlg itself goes afterwards.
    ~Shown() { m_dlg.DestroyWindow(); }
    CDialog& dlg() { return m_dlg; }
    QWidget* window() { return test::WidgetOf(m_dlg); }
    // Null if the window was not created, so callers check the result before they use it.
    QWidget* client() { return window() ? window()->findChild<QWidget*>("client") : nullptr; }

private:
    void Show() {
        // A failure here is recorded but does not stop the test that owns the object, which is why
        // the tests assert on window() or client() before going on.
        EXPECT_TRUE(m_dlg.Create(nullptr));
        m_dlg.ShowWindow(SW_SHOW);
        if (window()) {
            // Runs the event loop until the window is on screen, so the geometry is read after the
            // layout has been applied.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window()));
        }
    }
    CDialog m_dlg;
};

// --------------------------------------------------------- control geometry

struct GeometryCase {
    const char* name;
    // A function, so that the template is looked up when the test runs and not while the list of
    // cases is built.
    std::function<const DialogTemplate&()> tpl;
    // Whether the template is created inside a host dialog or as a window of its own.
    bool child;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class ControlGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ControlGeometryTest, EveryControlAtMapDialogRectOfItsTemplate) {
    const DialogTemplate& tpl = GetParam().tpl();
    // Made for every case, though only child templates use it. It is declared before the page so
    // that it is destroyed after it.
    Shown host(kHost);
    std::unique_ptr<CDialog> page;
    QWidget* area = nullptr; // the widget whose client area the controls sit in
    int border = 0;
    std::unique_ptr<Shown> top;
    if (GetParam().child) {
        page = std::make_unique<CDialog>(tpl, &host.dlg());
        ASSERT_TRUE(page->Create(&host.dlg()));
        page->ShowWindow(SW_SHOW);
        area = test::WidgetOf(*page);
        // Positions inside a bordered page count from the outer corner of its widget, one pixel up
        // and left of the client area. With units of 6 by 13 the label at 7,9 belongs at (11,15)
        // of the client area and so sits at (12,16) in the widget; the translation below takes the
        // border off again.
        border = (tpl.style & WS_BORDER) ? 1 : 0;
    } else {
        top = std::make_unique<Shown>(tpl);
        area = top->client();
    }
    ASSERT_NE(area, nullptr);
    const gui::BaseUnits units = UnitsOf(tpl);
    // Units of zero would turn every expected rectangle into an empty one at the origin.
    ASSERT_GT(units.cx, 0);
    ASSERT_GT(units.cy, 0);
    // Controls without a number are matched by their place in template order.
    const auto unnumbered = area->findChildren<QWidget*>(QString::number(IDC_STATIC), Qt::FindDirectChildrenOnly);
    int nextUnnumbered = 0;
    for (const ControlTemplate& c : tpl.controls) {
        QWidget* control = nullptr;
        // Several controls may share IDC_STATIC, and findChild would return the same one each
        // time; the running index pairs the nth such row with the nth such widget. If there are
        // fewer widgets than rows, the pointer is null and the assertion below stops the test.
        if (c.id == IDC_STATIC)
            control = nextUnnumbered < unnumbered.size() ? unnumbered[nextUnnumbered++] : nullptr;
        else
            control = area->findChild<QWidget*>(QString::number(c.id), Qt::FindDirectChildrenOnly);
        ASSERT_NE(control, nullptr) << c.id;
        QRect expected = MapDialogRect(c.x, c.y, c.cx, c.cy, units);
        if (c.kind == ControlKind::Icon) // sized to its icon, as the platform's is
            expected.setSize(QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
        const QRect got = control->geometry().translated(-border, -border);
        // Corner and height must match to the pixel for each kind of control; only the width has
        // some play.
        EXPECT_EQ(got.topLeft(), expected.topLeft()) << "control " << c.id;
        EXPECT_EQ(got.height(), expected.height()) << "control " << c.id;
        // Text the desktop's font runs wider for may take more room, never less.
        if (c.kind == ControlKind::Static || c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton)
            EXPECT_GE(got.width(), expected.width()) << "control " << c.id;
        else
            EXPECT_EQ(got.width(), expected.width()) << "control " << c.id;
    }
}

// The lambdas spell out their reference return type. Without it they would return a copy, and the
// reference handed out by the std::function would refer to a temporary that is already gone.
INSTANTIATE_TEST_SUITE_P(
    Templates, ControlGeometryTest,
    ::testing::Values(
        GeometryCase{"OwnTopLevel", []() -> const DialogTemplate& { return kKindsDialog; }, false},
        GeometryCase{"OwnChild", []() -> const DialogTemplate& { return kKindsPage; }, true},
        GeometryCase{"Main102", []() -> const DialogTemplate& { return *FindDialog(IDD_FRONTEND_DIALOG); }, false},
        GeometryCase{"FilePage129", []() -> const DialogTemplate& { return *FindDialog(IDD_FILE_PAGE); }, true},
        GeometryCase{"IwadConfig135", []() -> const DialogTemplate& { return *FindDialog(IDD_IWAD_CONFIG); }, false},
        GeometryCase{"About100", []() -> const DialogTemplate& { return *FindDialog(IDD_ABOUTBOX); }, false},
        GeometryCase{"SligeCreate136", []() -> const DialogTemplate& { return *FindDialog(IDD_SLIGE_DIALOG); }, false},
        GeometryCase{"SligeConfig137", []() -> const DialogTemplate& { return *FindDialog(IDD_SLIGE_CONFIG); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the top-level client area

TEST(TopLevelDialog, ClientAreaHasTheTemplateSizeBelowTheMenuBar) {
    Shown main(IDD_FRONTEND_DIALOG);
    const DialogTemplate& tpl = *FindDialog(IDD_FRONTEND_DIALOG);
    QWidget* client = main.client();
    ASSERT_NE(client, nullptr);
    auto* bar = main.window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const gui::BaseUnits units = UnitsOf(tpl);
    // The client area starts at the origin, so scaling its size gives the same result as scaling
    // its edges.
    EXPECT_EQ(client->size(), QSize(gui::MulDiv(tpl.cx, units.cx, 4), gui::MulDiv(tpl.cy, units.cy, 8)));
    EXPECT_GT(bar->height(), 0);
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so the first free row
    // is one further down.
    EXPECT_EQ(client->y(), bar->geometry().bottom() + 1);
    // Nothing else takes room: the window is the menu bar and the client area.
    EXPECT_EQ(main.window()->size(), QSize(client->width(), bar->height() + client->height()));
}

// The program's own dialogs without a menu: the window is the template's size.
class ProgramDialogSize : public ::testing::TestWithParam<int> {};

TEST_P(ProgramDialogSize, WindowIsTheTemplateSizeInItsDialogUnits) {
    Shown dlg(static_cast<UINT>(GetParam()));
    const DialogTemplate& tpl = *FindDialog(GetParam());
    const gui::BaseUnits units = UnitsOf(tpl);
    ASSERT_NE(dlg.window(), nullptr);
    // This holds only without a menu, because a menu bar adds its height to the window.
    EXPECT_EQ(dlg.window()->size(), QSize(gui::MulDiv(tpl.cx, units.cx, 4), gui::MulDiv(tpl.cy, units.cy, 8)));
    EXPECT_EQ(dlg.window()->windowTitle().toStdString(), tpl.caption);
    // A close box exactly where the template has WS_SYSMENU.
    EXPECT_EQ(bool(dlg.window()->windowFlags() & Qt::WindowCloseButtonHint), bool(tpl.style & WS_SYSMENU));
}

// IDD_FRONTEND_DIALOG is not in the list: it has a menu bar, and the test of the client area above
// covers its size. A template with a menu does not belong here.
INSTANTIATE_TEST_SUITE_P(Templates, ProgramDialogSize,
                         ::testing::Values(IDD_ABOUTBOX, IDD_IWAD_CONFIG, IDD_SLIGE_DIALOG, IDD_SLIGE_CONFIG),
                         [](const auto& info) { return "Template" + std::to_string(info.param); });

TEST(TopLevelDialog, WithoutAMenuTheClientAreaIsTheWholeWindow) {
    Shown dlg(kKindsDialog);
    ASSERT_NE(dlg.client(), nullptr);
    const gui::BaseUnits units = UnitsOf(kKindsDialog);
    // 151 and 107 repeat the size in kKindsDialog and must change with it. With units of 6 by 13
    // they give 227 by 174 pixels, from 226.5 and 173.875.
    EXPECT_EQ(dlg.client()->geometry(), QRect(0, 0, gui::MulDiv(151, units.cx, 4), gui::MulDiv(107, units.cy, 8)));
    EXPECT_EQ(dlg.window()->size(), dlg.client()->size());
    EXPECT_EQ(dlg.window()->findChild<QMenuBar*>(), nullptr);
}

// The parameter is a template number of the program, or 0 for kKindsDialog, which is passed as an
// object and not looked up by number.
class ModalFrameTest : public ::testing::TestWithParam<int> {};

TEST_P(ModalFrameTest, HasAFixedSize) {
    std::unique_ptr<Shown> dlg =
        GetParam() ? std::make_unique<Shown>(static_cast<UINT>(GetParam())) : std::make_unique<Shown>(kKindsDialog);
    QWidget* window = dlg->window();
    ASSERT_NE(window, nullptr);
    const QSize size = window->size();
    // Equal minimum and maximum sizes are what keeps the window fixed; the resize further down
    // checks that they take effect.
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
    window->resize(size + QSize(120, 80));
    // Lets pending resize events arrive first, so a change that comes late would still be caught.
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size);
}

INSTANTIATE_TEST_SUITE_P(Templates, ModalFrameTest,
                         ::testing::Values(IDD_FRONTEND_DIALOG, IDD_IWAD_CONFIG, IDD_ABOUTBOX, 0),
                         [](const auto& info) {
                             return info.param ? "Template" + std::to_string(info.param) : std::string("OwnTemplate");
                         });

// ------------------------------------------------------------ child templates

constexpr ControlTemplate kOneEdit[] = {
    {720, ControlKind::Edit, "", 4, 4, 50, 12, kChild | WS_BORDER | WS_TABSTOP},
};

// Units of 6 by 13 put the position at 25.5 and 43.875, so (26,44) after rounding; code that cuts
// the fraction off would miss both coordinates.
constexpr DialogTemplate kPlainChild = {
    9110, nullptr, 17, 27, 120, 90, WS_CHILD | DS_CONTROL | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kOneEdit,
};
// Differs from kPlainChild only in its number and WS_BORDER, so any difference in the geometry
// comes from the border.
constexpr DialogTemplate kBorderedChild = {
    9111, nullptr, 17, 27, 120, 90, WS_CHILD | WS_BORDER | DS_CONTROL | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kOneEdit,
};
// A child drawn for a bigger font than its parent's lays itself out in its
// own units, its position and size included.
constexpr DialogTemplate kBigFontChild = {
    9112, nullptr, 17, 27, 120, 90, WS_CHILD | DS_CONTROL | DS_SETFONT, 0, "MS Sans Serif", 14, 0, kOneEdit,
};

struct ChildCase {
    const char* name;
    // Points at the constants above, which live as long as the program.
    const DialogTemplate* tpl;
};

void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ChildTemplateTest : public ::testing::TestWithParam<ChildCase> {};

// Checks where the page hangs in the widget tree, then its rectangle, then that its edit lands on
// the same spot with and without a border.
TEST_P(ChildTemplateTest, IsAPlainWidgetWhoseClientAreaIsAtItsTemplatePosition) {
    const DialogTemplate& tpl = *GetParam().tpl;
    Shown host(kHost);
    CDialog page(tpl, &host.dlg());
    ASSERT_TRUE(page.Create(&host.dlg()));
    page.ShowWindow(SW_SHOW);
    QWidget* widget = test::WidgetOf(page);
    ASSERT_NE(widget, nullptr);
    // A QDialog would bring the behaviour of a window with it, such as closing on Escape, into a
    // page that is only a part of its host.
    EXPECT_EQ(qobject_cast<QDialog*>(widget), nullptr);
    EXPECT_FALSE(widget->isWindow());
    // The parent is the client widget and not the window, so the menu bar of the host does not
    // shift the page.
    EXPECT_EQ(widget->parentWidget(), host.client());
    EXPECT_EQ(widget->window(), host.window());

    // The template gives the client area; a border lies around it.
    const int border = (tpl.style & WS_BORDER) ? 1 : 0;
    // These are the units of the child's own font, not of the host's; the OwnFont case tells the
    // two apart.
    const gui::BaseUnits units = UnitsOf(tpl);
    // Position and size are scaled separately here, unlike the control rectangles, whose far edges
    // are scaled.
    const QRect clientArea(gui::MulDiv(tpl.x, units.cx, 4), gui::MulDiv(tpl.y, units.cy, 8),
                           gui::MulDiv(tpl.cx, units.cx, 4), gui::MulDiv(tpl.cy, units.cy, 8));
    // With units of 6 by 13 the client area is 180x146 at (26,44). The plain widget has just that
    // rectangle; the bordered one is 182x148 at (25,43).
    EXPECT_EQ(widget->geometry(), clientArea.adjusted(-border, -border, border, border));

    QWidget* edit = test::Control(widget, 720);
    ASSERT_NE(edit, nullptr);
    // Measured from the host, the border cancels out. The bordered page starts a pixel earlier and
    // its edit sits a pixel further in, so with units of 6 by 13 the edit is at (32,51) in both
    // cases: (26,44) plus 6 and 7.
    EXPECT_EQ(edit->mapTo(host.client(), QPoint(0, 0)),
              clientArea.topLeft() + QPoint(gui::MulDiv(4, units.cx, 4), gui::MulDiv(4, units.cy, 8)));
}

INSTANTIATE_TEST_SUITE_P(Templates, ChildTemplateTest,
                         ::testing::Values(ChildCase{"Plain", &kPlainChild}, ChildCase{"Bordered", &kBorderedChild},
                                           ChildCase{"OwnFont", &kBigFontChild}),
                         [](const auto& info) { return std::string(info.param.name); });

// A child template has nothing to sit in without a parent. DoModal reports this with -1, which a
// caller can tell from a dialog that was cancelled.
TEST(ChildTemplate, WithoutAParentIsNotCreated) {
    CDialog page(kPlainChild);
    EXPECT_FALSE(page.Create(nullptr));
    EXPECT_FALSE(page.IsWindow());
    EXPECT_EQ(page.DoModal(), -1);
}

TEST(ChildTemplate, ProgramTemplateByNumberIsHiddenUntilShown) {
    Shown host(kHost);
    CDialog page(IDD_FILE_PAGE, &host.dlg());
    ASSERT_TRUE(page.Create(IDD_FILE_PAGE, &host.dlg()));
    EXPECT_TRUE(page.IsWindow());
    EXPECT_FALSE(page.IsWindowVisible()); // 129 has no WS_VISIBLE: the tab control shows it
    // The host is already on screen, which matters because a child does not become visible inside
    // a hidden parent.
    page.ShowWindow(SW_SHOW);
    EXPECT_TRUE(page.IsWindowVisible());
}

// ------------------------------------------------------------------- the font

constexpr DialogTemplate FontTemplate(const char* face, int points) {
    // The template refers to the text of the face name, so the name must outlive it; the callers
    // pass string literals. The single edit, number 720, gives the tests a control whose font they
    // can read.
    return DialogTemplate{9120, "Font", 0, 0, 60, 30, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, face, points, 0, kOneEdit};
}

TEST(DialogFont, MissingMsSansSerifIsTheDesktopSansSerifAtEightPoints) {
    // An installed face would be used as it is, and there would be no substitute to check.
    if (QFontDatabase::families().contains("MS Sans Serif", Qt::CaseInsensitive))
        GTEST_SKIP() << "MS Sans Serif is installed here";
    const DialogTemplate tpl = FontTemplate("MS Sans Serif", 8);
    const QFont font = gui::DialogFont(tpl);
    // Compares with the family the desktop reports, since the substitute differs from one system
    // to another. The size must remain that of the template and not become the desktop's.
    EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_NE(QFontInfo(font).styleHint(), QFont::Serif);

    // The controls are drawn in it.
    Shown dlg(tpl);
    QWidget* edit = test::Control(dlg.window(), 720);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->font().family(), font.family());
    EXPECT_EQ(edit->font().pointSize(), 8);
}

TEST(DialogFont, AnInstalledFaceIsUsedAtItsSize) {
    const QString face = "DejaVu Serif";
    if (!QFontDatabase::families().contains(face))
        GTEST_SKIP() << "no DejaVu Serif here";
    const DialogTemplate tpl = FontTemplate("DejaVu Serif", 11);
    const QFont font = gui::DialogFont(tpl);
    EXPECT_EQ(font.family(), face);
    EXPECT_EQ(font.pointSize(), 11);
    Shown dlg(tpl);
    QWidget* edit = test::Control(dlg.window(), 720);
    ASSERT_NE(edit, nullptr);
    // QFontInfo tells which face is really drawn, while QFont only repeats the one asked for, so a
    // silent substitution fails here.
    EXPECT_EQ(QFontInfo(edit->font()).family(), face);
}

// ------------------------------------------------------ template numbers as names

TEST(ObjectNames, ControlsCarryTheirIdentifierAndWindowsTheirTemplateNumber) {
    // Declared before the page, which becomes a child of its client area and has to be destroyed
    // first.
    Shown main(IDD_FRONTEND_DIALOG);
    CDialog page(IDD_FILE_PAGE, &main.dlg());
    ASSERT_TRUE(page.Create(IDD_FILE_PAGE, &main.dlg()));
    EXPECT_EQ(main.window()->objectName(), QString::number(IDD_FRONTEND_DIALOG));
    EXPECT_EQ(test::WidgetOf(page)->objectName(), QString::number(IDD_FILE_PAGE));
    ASSERT_NE(main.window()->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(main.window()->findChild<QMenuBar*>()->objectName(), QString::number(IDR_MAIN_MENU));
    // The controls of the main dialog are children of its client widget, while those of the page
    // are children of the page's own widget, so each pair names the widget to search.
    for (const auto& [window, tpl] : {std::pair{main.client(), FindDialog(IDD_FRONTEND_DIALOG)},
                                      std::pair{test::WidgetOf(page), FindDialog(IDD_FILE_PAGE)}}) {
        const auto controls = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        std::vector<QWidget*> made;
        // The client area of the main dialog also holds the page created above, which is no
        // control of its template. It is left out by its name, and widgets without a name are left
        // out as well.
        for (QWidget* w : controls)
            if (!w->objectName().isEmpty() && w->objectName() != QString::number(IDD_FILE_PAGE))
                made.push_back(w);
        // One widget per template control, named as the template, in template order.
        ASSERT_EQ(made.size(), tpl->controls.size()) << tpl->id;
        // The sizes are known to be equal by now, so the index is valid in both lists. Comparing
        // by index checks the order as well as the names.
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i]->objectName().toStdString(), std::to_string(tpl->controls[i].id))
                << "template " << tpl->id << " control " << i;
    }
}

// A lookup of a number the window's template lacks is a programming error.
struct MissingCase {
    const char* name;
    // The number that has to appear in the message of the abort.
    int id;
    // Creates its own dialog and makes the lookup, as it runs in the child process of the death
    // test.
    std::function<void()> lookUp;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingControlDeathTest : public ::testing::TestWithParam<MissingCase> {};

// Runs a given function as its data exchange, so a case can make a wrong DDX call without a dialog
// class of its own.
class LooksUp : public CDialog {
public:
    LooksUp(const DialogTemplate& tpl, std::function<void(CDataExchange*)> dx) : CDialog(tpl), m_dx(std::move(dx)) {}
    void DoDataExchange(CDataExchange* pDX) override {
        // Cases that look a control up directly pass nullptr, and calling an empty std::function
        // would throw.
        if (m_dx)
            m_dx(pDX);
    }

private:
    std::function<void(CDataExchange*)> m_dx;
};

TEST_P(MissingControlDeathTest, AbortsNamingTheIdentifier) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The number must stand alone: for 701 the text "control 701 is" matches, but "7010" and
    // "1701" do not. The first part needs a character, so a message that begins with the number
    // would not match either.
    const std::string pattern = "[^0-9]" + std::to_string(GetParam().id) + "([^0-9]|$)";
    // The statement runs in a child process, so the abort does not end the test run; the pattern
    // is searched for in what the child wrote to stderr.
    EXPECT_DEATH(GetParam().lookUp(), pattern);
}

INSTANTIATE_TEST_SUITE_P(Lookups, MissingControlDeathTest,
                         ::testing::Values(MissingCase{"GetDlgItemText", 4242,
                                                       [] {
                                                           // Without an exchange function Create succeeds, so
                                                           // the abort can only come from the lookup after it.
                                                           LooksUp dlg(kKindsDialog, nullptr);
                                                           dlg.Create(nullptr);
                                                           dlg.GetDlgItemText(4242);
                                                       }},
                                           MissingCase{"DataExchange", 4343,
                                                       [] {
                                                           // Declared before the dialog, because the exchange
                                                           // function keeps a reference to it.
                                                           CString text;
                                                           LooksUp dlg(kKindsDialog, [&](CDataExchange* pDX) {
                                                               DDX_Text(pDX, 4343, text);
                                                           });
                                                           dlg.Create(nullptr); // OnInitDialog's UpdateData(FALSE)
                                                       }},
                                           MissingCase{"RadioGroupOfANonRadio", 701,
                                                       [] {
                                                           // 701 does exist in kKindsDialog, but as an edit.
                                                           // This case is about the wrong kind of control, not
                                                           // about a missing number.
                                                           int index = 0;
                                                           LooksUp dlg(kKindsDialog, [&](CDataExchange* pDX) {
                                                               DDX_Radio(pDX, 701, index);
                                                           });
                                                           dlg.Create(nullptr);
                                                       }},
                                           // A control of a child page is not a control of its parent's template.
                                           MissingCase{"ControlOfAChildPage", 720,
                                                       [] {
                                                           LooksUp host(kHost, nullptr);
                                                           host.Create(nullptr);
                                                           CDialog page(kPlainChild, &host);
                                                           page.Create(&host);
                                                           // The edit 720 does exist below the host's window,
                                                           // inside the page, so a search through all
                                                           // descendants would wrongly find it.
                                                           host.GetDlgItemText(720);
                                                       }},
                                           // Nor is the child page itself.
                                           MissingCase{"ChildPageItself", 9110,
                                                       [] {
                                                           LooksUp host(kHost, nullptr);
                                                           host.Create(nullptr);
                                                           CDialog page(kPlainChild, &host);
                                                           page.Create(&host);
                                                           // The page's widget carries its template number as
                                                           // its name and is a direct child of the host's
                                                           // client area, so limiting the search to direct
                                                           // children is not enough to refuse it.
                                                           host.GetDlgItemText(9110);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

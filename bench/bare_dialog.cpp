// The floor the start-up benchmark compares the front end with: a dialog
// written by hand in plain Qt with the same widgets as the main window (a menu
// bar of three popups, a tab widget of five pages, the same labels, edits,
// buttons, check boxes, radio buttons and group boxes), and nothing else.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Positions are written in dialog units of an 8-point sans face (7 by 13
// pixels), as the window they mirror was drawn.
QRect At(int x, int y, int cx, int cy) {
    // Adding half the divisor before the integer division rounds to the nearest pixel instead of
    // down, which holds for the non-negative values used here. At(7, 14, 107, 8) gives x 51/4 =
    // 12, y 186/8 = 23, width 751/4 = 187 and height 108/8 = 13.
    return QRect((x * 7 + 2) / 4, (y * 13 + 4) / 8, (cx * 7 + 2) / 4, (cy * 13 + 4) / 8);
}

// Returns the widget as its own class, not as QWidget, so a caller can create, place and go on
// configuring it in one expression. The rectangle is relative to the parent the widget was
// constructed with.
template <class W> W* Place(W* widget, int x, int y, int cx, int cy) {
    widget->setGeometry(At(x, y, cx, cy));
    return widget;
}

QLabel* Label(QWidget* page, const char* text, int x, int y, int cx, int cy) {
    auto* label = Place(new QLabel(text, page), x, y, cx, cy);
    // The geometry is fixed, so a text wider than its rectangle has to break into lines, as it
    // cannot widen the label.
    label->setWordWrap(true);
    return label;
}
QLineEdit* Edit(QWidget* page, int x, int y, int cx, int cy) { return Place(new QLineEdit(page), x, y, cx, cy); }
QPushButton* Button(QWidget* page, const char* text, int x, int y, int cx, int cy) {
    return Place(new QPushButton(text, page), x, y, cx, cy);
}
QCheckBox* Check(QWidget* page, const char* text, int x, int y, int cx, int cy) {
    return Place(new QCheckBox(text, page), x, y, cx, cy);
}
QGroupBox* Frame(QWidget* page, const char* text, int x, int y, int cx, int cy) {
    return Place(new QGroupBox(text, page), x, y, cx, cy);
}
// The page owns the button; addButton only adds it to the group, which allows one checked button
// at a time. None is checked here, so a group starts with no choice made.
QRadioButton* Radio(QButtonGroup* group, QWidget* page, const char* text, int x, int y, int cx, int cy) {
    auto* radio = Place(new QRadioButton(text, page), x, y, cx, cy);
    group->addButton(radio);
    return radio;
}

// The page is created without a parent and belongs to nobody until addTab in main hands it to the
// tab widget. Its controls are children of p, so they go with it, and their positions count from
// the page's corner.
QWidget* FilePage() {
    auto* p = new QWidget;
    Label(p, "Location of Corvane Executable", 7, 14, 107, 8);
    Edit(p, 7, 27, 103, 13);
    Button(p, "Browse...", 115, 27, 36, 13);
    Label(p, "Location of IWAD", 7, 45, 100, 8);
    Edit(p, 7, 58, 103, 13);
    Button(p, "Browse...", 115, 58, 36, 13);
    Label(p, "PWADs to Play", 7, 76, 100, 8);
    Edit(p, 7, 89, 103, 13);
    Button(p, "Browse...", 115, 89, 36, 13);
    Label(p, "DeHackEd/BEX Patches", 7, 107, 100, 8);
    Edit(p, 7, 120, 103, 13);
    Button(p, "Browse...", 115, 120, 36, 13);
    Label(p, "Use Custom Configuration File", 7, 138, 100, 8);
    Edit(p, 7, 151, 103, 13);
    Button(p, "Browse...", 116, 151, 36, 13);
    Label(p, "Use GFS File", 7, 168, 92, 10);
    Edit(p, 7, 180, 103, 13);
    Button(p, "Browse...", 116, 180, 36, 13);
    Label(p, "Use Root OKL File", 169, 14, 84, 10);
    Edit(p, 169, 27, 103, 13);
    Button(p, "Browse...", 277, 27, 36, 13);
    Label(p, "Use existing response file (overrides options)", 169, 45, 143, 9);
    Edit(p, 169, 58, 103, 13);
    Button(p, "Browse...", 277, 58, 36, 13);
    // The check boxes below are siblings of this frame, not its children, so they keep page
    // coordinates. The frame has to come first: later siblings are stacked on top, and a frame
    // made after them would lie over them and take their clicks.
    Frame(p, "Special Options", 171, 108, 114, 91);
    Check(p, "Running from CDROM", 181, 120, 86, 12);
    // A check box does not wrap its text, so the line break is written into the string, and the
    // height of 18 units (29 pixels) leaves room for two lines.
    Check(p, "Don't load WAD/DEH\n specified in config file", 181, 138, 98, 18);
    Check(p, "Don't run console scripts", 181, 162, 95, 12);
    Check(p, "Save generated RSP file", 181, 182, 93, 11);
    return p;
}

QWidget* GameplayPage() {
    auto* p = new QWidget;
    Check(p, "No monsters", 7, 7, 55, 10);
    Check(p, "Respawning monsters", 7, 25, 83, 10);
    Check(p, "Fast monsters", 7, 43, 83, 10);
    Check(p, "Enable all OKL game modes", 7, 61, 105, 10);
    Check(p, "AVG (Levels exit after 20 minutes)", 7, 79, 120, 11);
    Label(p, "Exit levels after", 7, 97, 49, 9);
    Edit(p, 60, 95, 23, 13);
    Label(p, "minutes", 87, 97, 29, 9);
    Label(p, "Number of MBF dogs:", 147, 9, 72, 9);
    Edit(p, 227, 7, 23, 13);
    Label(p, "Turbo:", 147, 28, 47, 10);
    Edit(p, 227, 25, 23, 13);
    Label(p, "Warp to level:", 147, 46, 53, 10);
    Edit(p, 227, 44, 23, 13);
    Label(p, "Start on Episode:", 147, 65, 55, 10);
    Edit(p, 227, 62, 23, 13);
    Frame(p, "Skill Level", 7, 120, 179, 61);
    // Parented to the page so that it is deleted with it. The six buttons stand in two columns,
    // but sharing this group makes them one choice.
    auto* skill = new QButtonGroup(p);
    Radio(skill, p, "Default", 15, 134, 50, 10);
    Radio(skill, p, "I'm Too Young To Die", 15, 148, 82, 10);
    Radio(skill, p, "Hey Not Too Rough", 15, 162, 80, 10);
    Radio(skill, p, "Hurt Me Plenty", 105, 134, 61, 10);
    Radio(skill, p, "Ultra Violence", 105, 148, 57, 10);
    Radio(skill, p, "Nightmare!", 105, 162, 49, 10);
    return p;
}

QWidget* DeathmatchPage() {
    auto* p = new QWidget;
    Frame(p, "Game Type", 7, 7, 112, 76);
    // Only the game types join the group; the flags further down are check boxes and can be
    // combined freely.
    auto* type = new QButtonGroup(p);
    Radio(type, p, "Single/Coop", 15, 20, 55, 9);
    Radio(type, p, "Deathmatch", 15, 35, 55, 9);
    Radio(type, p, "Altdeath", 15, 50, 55, 9);
    Radio(type, p, "Trideath", 15, 65, 55, 9);
    Frame(p, "DM Flags", 7, 95, 112, 87);
    Check(p, "Items respawn", 15, 108, 89, 9);
    Check(p, "Weapons stay", 15, 122, 89, 9);
    Check(p, "Barrels respawn", 15, 136, 89, 9);
    Check(p, "Players drop backpacks", 15, 150, 89, 9);
    Check(p, "Super items respawn", 15, 164, 89, 9);
    Label(p, "Frag limit:", 133, 9, 35, 10);
    Edit(p, 169, 7, 28, 13);
    return p;
}

QWidget* DemoPage() {
    auto* p = new QWidget;
    Label(p, "Save Game Directory:", 7, 7, 72, 9);
    Edit(p, 7, 18, 154, 13);
    Label(p, "Load game from slot (1-8):", 191, 20, 83, 9);
    Edit(p, 278, 18, 25, 13);
    Frame(p, "Play or Record a Demo", 7, 50, 313, 106);
    Label(p, "Demo filename:", 17, 66, 49, 9);
    Edit(p, 75, 64, 190, 13);
    Button(p, "Browse...", 274, 63, 40, 14);
    auto* demo = new QButtonGroup(p);
    Radio(demo, p, "Record", 17, 86, 59, 10);
    Radio(demo, p, "Record from save slot (select above)", 17, 97, 132, 10);
    Radio(demo, p, "Play", 17, 108, 85, 10);
    Radio(demo, p, "Time demo", 17, 119, 85, 10);
    Radio(demo, p, "Fast demo", 17, 130, 85, 10);
    Radio(demo, p, "None", 17, 141, 85, 10);
    return p;
}

QWidget* SystemPage() {
    auto* p = new QWidget;
    Check(p, "Activate Developer Mode (devparm)", 7, 7, 131, 11);
    Check(p, "Disable all sound", 7, 21, 74, 11);
    Check(p, "Disable digital sound effects only", 7, 35, 119, 11);
    Check(p, "Disable MIDI music only", 7, 49, 98, 11);
    Check(p, "No screen drawing", 7, 63, 77, 11);
    Check(p, "No screen blitting", 7, 77, 77, 11);
    Check(p, "Generate MBF-format blockmaps", 7, 91, 120, 11);
    Check(p, "Verbose OKL logging", 7, 105, 120, 11);
    Check(p, "Verbose DeHackEd logging", 7, 119, 106, 11);
    Label(p, "Output to file:", 21, 133, 57, 10);
    Edit(p, 21, 146, 89, 13);
    Label(p, "Max number of active particles", 155, 7, 100, 9);
    Edit(p, 155, 20, 40, 13);
    Label(p, "Zone heap size (default = 16 MB)", 155, 39, 108, 9);
    Edit(p, 155, 52, 40, 13);
    Label(p, "Percentage of real speed to run", 155, 71, 108, 9);
    Edit(p, 155, 84, 40, 13);
    Frame(p, "Debug Logging", 155, 107, 99, 55);
    // This group holds just the three logging choices, so picking one leaves the page's check
    // boxes alone.
    auto* logging = new QButtonGroup(p);
    Radio(logging, p, "Log to file", 161, 119, 84, 10);
    Radio(logging, p, "Log to stderr", 161, 132, 84, 10);
    Radio(logging, p, "No logging", 161, 145, 84, 10);
    return p;
}

// The bar owns the menus it creates, and each menu its actions, so nothing has to be deleted here.
// No action is connected to a slot: the entries are there to be built and shown.
void AddMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu("&File");
    file->addAction("E&xit");
    QMenu* iwads = bar->addMenu("&IWADs");
    // A submenu inside IWADs, so it adds no further title to the bar.
    QMenu* select = iwads->addMenu("&Select an IWAD");
    // The ampersand marks the shortcut letter, placed differently in each name (D, O, F, I, C) so
    // that no two entries of this submenu share one.
    for (const char* name : {"&DOOM", "D&OOM 2", "&Final DOOM 1", "F&inal DOOM 2", "&Custom IWAD"})
        select->addAction(name);
    iwads->addAction("&Configure IWADs...");
    QMenu* slige = bar->addMenu("&SLIGE");
    slige->addAction("&Create SLIGE WAD...");
    slige->addAction("C&onfigure SLIGE...");
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before the first widget. Being declared before the dialog, it is also destroyed
    // after it.
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Corvane Frontend v1.2");
    QFont font = dialog.font();
    // Widgets inside the dialog inherit this font. Their positions come from the fixed 7 by 13
    // figures in At, so another size would change the text but move nothing.
    font.setPointSize(8);
    dialog.setFont(font);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog to the size its layout asks for, the client area plus the menu bar, and
    // keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* bar = new QMenuBar(&dialog);
    AddMenus(bar);
    // Set as the layout's menu bar, it gets its own strip above the client area, so positions in
    // the client start below it.
    layout->setMenuBar(bar);

    auto* client = new QWidget(&dialog);
    // The client's children are placed by hand, without a layout that could report a size, so it
    // is fixed here: 2599/4 = 649 by 3657/8 = 457 pixels.
    client->setFixedSize(At(0, 0, 371, 281).size());
    layout->addWidget(client);
    auto* tabs = Place(new QTabWidget(client), 7, 7, 357, 243);
    // addTab takes ownership of the page. The first one added becomes the current tab, so its
    // controls are the ones visible when the window first paints.
    tabs->addTab(FilePage(), "File Options");
    tabs->addTab(GameplayPage(), "Gameplay Options");
    tabs->addTab(DeathmatchPage(), "DM Options");
    tabs->addTab(DemoPage(), "Demo/Savegame Options");
    tabs->addTab(SystemPage(), "System/Debug Options");
    Button(client, "Launch", 126, 260, 50, 14)->setDefault(true);
    // reject closes the dialog and so ends exec below.
    QObject::connect(Button(client, "Cancel", 195, 260, 50, 14), &QPushButton::clicked, &dialog, &QDialog::reject);
    // Blocks in the dialog's own event loop until it is closed, or until the preloaded hook calls
    // QCoreApplication::exit after the first paint. The result is ignored, so both ways end with
    // status 0.
    dialog.exec();
    return 0;
}

// Turns a dialog template into widgets: every control a flat sibling in
// template order, placed in dialog units of the dialog's font.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <algorithm>
#include <cstring>

#include "base/number.h"
#include "gui/app.h"
#include "gui/backend.h"
#include "gui/qt/state.h"
#include "gui/qt/widgets.h"

namespace gui {

namespace {

using res::ControlKind;

// Arrow keys move the focus within a radio group and check the button they
// reach, as auto radio buttons do; Tab leaves the group.
class RadioGroupKeys : public QObject {
public:
    RadioGroupKeys(QObject* parent, std::vector<QPointer<QWidget>> buttons)
        : QObject(parent), m_buttons(std::move(buttons)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        int step = 0;
        if (key == Qt::Key_Down || key == Qt::Key_Right)
            step = 1;
        else if (key == Qt::Key_Up || key == Qt::Key_Left)
            step = -1;
        if (step == 0)
            return false;
        const int count = static_cast<int>(m_buttons.size());
        int at = -1;
        for (int i = 0; i < count; ++i)
            if (m_buttons[i] == watched)
                at = i;
        if (at < 0)
            return false;
        for (int n = 1; n < count; ++n) {
            QWidget* next = m_buttons[(at + step * n + count * n) % count];
            if (next && next->isEnabled() && next->isVisible()) {
                next->setFocus(Qt::OtherFocusReason);
                if (auto* button = qobject_cast<QAbstractButton*>(next))
                    button->click();
                return true;
            }
        }
        return true;
    }

private:
    std::vector<QPointer<QWidget>> m_buttons;
};

// Check boxes and radio buttons answer a click anywhere in their rectangle,
// not only on the box and its text.
template <class Button> class WholeAreaButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

QWidget* MakeControl(const res::ControlTemplate& c, QWidget* client) {
    const QString caption = QString::fromUtf8(c.caption ? c.caption : "");
    switch (c.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(caption, client);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(client);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int size = GetSystemMetrics(SM_CXICON);
        label->setPixmap(IconOf(AfxLoadIcon(static_cast<UINT>(TextToInt(c.caption)))).pixmap(size, size));
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new SingleLineEdit(client);
        edit->setFrame(HasStyle(c.style, WS_BORDER));
        if (HasStyle(c.style, ES_NUMBER))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        return edit;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(caption, client);
        if (HasStyle(c.style, BS_DEFPUSHBUTTON))
            button->setDefault(true);
        return button;
    }
    case ControlKind::CheckBox:
        return new WholeAreaButton<QCheckBox>(caption, client);
    case ControlKind::RadioButton: {
        // Left auto-exclusive, so that assistive tools know it for a radio
        // button; which buttons exclude each other is still decided by its
        // QButtonGroup (RadioGrouper), not by the parent.
        return new WholeAreaButton<QRadioButton>(caption, client);
    }
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(caption, client);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    case ControlKind::TabControl:
        return new TabControl(client);
    }
    return new QWidget(client);
}

// The width a control's caption needs on one line, or 0 when it fits as it
// is. Static text wraps as the platform's does; only text that would run past
// the control's height counts.
int WidthNeeded(QWidget* control, const res::ControlTemplate& c) {
    if (!c.caption || !*c.caption || std::strchr(c.caption, '\n'))
        return 0;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        const QFontMetrics metrics(label->font());
        const int oneLine = metrics.horizontalAdvance(label->text()) + 1;
        if (oneLine <= label->width())
            return 0;
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
        return wrapped.height() > label->height() ? oneLine : 0;
    }
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        const int hint = control->sizeHint().width();
        return hint > control->width() ? hint : 0;
    }
    return 0;
}

// The template was drawn for a font whose text runs a little narrower than the
// desktop's. A caption that would be cut off is given the room it needs on
// its own line, as far as the free space to its right allows.
void FitCaptions(const res::DialogTemplate& tpl, int clientWidth, const std::vector<QWidget*>& controls) {
    const int count = static_cast<int>(controls.size());
    for (int i = 0; i < count; ++i) {
        QWidget* control = controls[i];
        const int needed = WidthNeeded(control, tpl.controls[i]);
        if (needed == 0)
            continue;
        const QRect rect = control->geometry();
        int limit = clientWidth - rect.left() - 2;
        for (int j = 0; j < count; ++j) {
            const QRect other = controls[j]->geometry();
            if (j == i || tpl.controls[j].kind == ControlKind::GroupBox || other.left() <= rect.left())
                continue;
            if (other.bottom() < rect.top() || other.top() > rect.bottom())
                continue;
            limit = std::min(limit, other.left() - rect.left() - 2);
        }
        control->resize(std::max(rect.width(), std::min(needed, limit)), rect.height());
    }
}

// Every template names the same face at the same size. Finding out whether
// the face is installed walks every family on the system, and the base units
// take a line of text shaped in the font; both are done once per face and per
// font, for as long as the application and its set of fonts last.
class FontCache : public QObject {
public:
    static FontCache& Get() {
        static QPointer<FontCache> cache;
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!app) {
            static FontCache detached; // no fonts to speak of without an application
            return detached;
        }
        if (!cache) {
            cache = new FontCache;
            cache->setParent(app);
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, cache, &FontCache::Clear);
        }
        return *cache;
    }

    bool IsInstalled(const QString& face) {
        const QString key = face.toCaseFolded();
        const auto found = m_installed.constFind(key);
        if (found != m_installed.cend())
            return *found;
        const bool installed = QFontDatabase::families().contains(face, Qt::CaseInsensitive);
        m_installed.insert(key, installed);
        return installed;
    }

    BaseUnits Units(const QFont& font) {
        // Metrics follow the screen's logical resolution as well as the font.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QString key = font.key() + QLatin1Char('@') + QString::number(screen ? screen->logicalDotsPerInchY() : 0);
        const auto found = m_units.constFind(key);
        if (found != m_units.cend())
            return *found;
        const QFontMetrics metrics(font);
        const int advance =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const BaseUnits units{AverageCharWidth(advance), metrics.height()};
        m_units.insert(key, units);
        return units;
    }

private:
    void Clear() {
        m_installed.clear();
        m_units.clear();
    }

    QHash<QString, bool> m_installed;
    QHash<QString, BaseUnits> m_units;
};

// The label a screen reader names an edit by, as the platform takes the
// static text before a control: the static just before it in template
// order, else one on its row to its left (the catalogue and the tools
// dialogs list their labels after the edits).
int LabelOf(const res::DialogTemplate& tpl, std::size_t edit) {
    const auto& controls = tpl.controls;
    if (edit > 0 && controls[edit - 1].kind == ControlKind::Static)
        return static_cast<int>(edit - 1);
    const res::ControlTemplate& e = controls[edit];
    int best = -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& c = controls[i];
        if (c.kind != ControlKind::Static || c.x + c.cx > e.x || c.y >= e.y + e.cy || c.y + c.cy <= e.y)
            continue;
        if (best < 0 || c.x > controls[best].x)
            best = static_cast<int>(i);
    }
    return best;
}

bool Contains(const res::ControlTemplate& outer, const res::ControlTemplate& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

bool SameRow(const res::ControlTemplate& a, const res::ControlTemplate& b) {
    return a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// The group box a control lies in (the innermost), or -1.
int GroupOf(const res::DialogTemplate& tpl, std::size_t control) {
    const auto& controls = tpl.controls;
    int best = -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& box = controls[i];
        if (i == control || box.kind != ControlKind::GroupBox || !Contains(box, controls[control]))
            continue;
        if (best < 0 || Contains(controls[best], box))
            best = static_cast<int>(i);
    }
    return best;
}

// The edit a push button fills: the nearest one to its left on its row
// ("Browse..." beside its field), or -1.
int FieldOf(const res::DialogTemplate& tpl, std::size_t button) {
    const auto& controls = tpl.controls;
    const res::ControlTemplate& b = controls[button];
    int best = -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& c = controls[i];
        if (c.kind != ControlKind::Edit || c.x + c.cx > b.x || !SameRow(b, c))
            continue;
        if (best < 0 || c.x > controls[best].x)
            best = static_cast<int>(i);
    }
    return best;
}

// A caption laid out on several lines, read as one: each line break with
// the blanks around it becomes a single blank.
QString OneLine(const QString& text) {
    static const QRegularExpression kBreak(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    return QString(text).replace(kBreak, QStringLiteral(" ")).trimmed();
}

} // namespace

QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text[i] == QLatin1Char('&'))
            continue;
        plain += text[i];
    }
    return plain;
}

void SyncRadioTabStop(QAbstractButton* radio) {
    // As BM_SETCHECK does: the checked button of a group is its tab stop.
    radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

QFont DialogFont(const res::DialogTemplate& tpl) {
    const QString face = QString::fromUtf8(tpl.fontFace ? tpl.fontFace : "");
    QFont font;
    if (!face.isEmpty() && FontCache::Get().IsInstalled(face))
        font = QFont(face);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(tpl.pointSize > 0 ? tpl.pointSize : 8);
    return font;
}

BaseUnits MeasureBaseUnits(const QFont& font) { return FontCache::Get().Units(font); }

namespace {

// The dialog's font on the client area, and its base units.
BaseUnits ApplyDialogFont(const res::DialogTemplate& tpl, QWidget* client) {
    const QFont font = DialogFont(tpl);
    client->setFont(font);
    return MeasureBaseUnits(font);
}

// The control's rectangle in pixels; offset is the border of a child window
// around its client area. An icon is sized to its icon, as the platform's is.
void PlaceControl(QWidget* control, const res::ControlTemplate& c, const BaseUnits& units, int offset) {
    const int x = DluToPixelsX(c.x, units) + offset;
    const int y = DluToPixelsY(c.y, units) + offset;
    if (c.kind == ControlKind::Icon) {
        control->setGeometry(x, y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        return;
    }
    const int w = DluToPixelsX(c.x + c.cx, units) - DluToPixelsX(c.x, units);
    const int h = DluToPixelsY(c.y + c.cy, units) - DluToPixelsY(c.y, units);
    control->setGeometry(x, y, w, h);
}

// Shown, enabled and reached by Tab as the control's styles say. Without a
// tab stop a control (a radio button among them) takes the focus by click or
// arrow key only; checking a radio button gives it the stop.
void ApplyStyles(QWidget* control, const res::ControlTemplate& c) {
    control->setVisible(HasStyle(c.style, WS_VISIBLE));
    if (HasStyle(c.style, WS_DISABLED))
        control->setEnabled(false);
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::Icon:
    case ControlKind::GroupBox:
        control->setFocusPolicy(Qt::NoFocus);
        break;
    default:
        control->setFocusPolicy(HasStyle(c.style, WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    }
}

// Gathers the radio buttons into their groups, walking the controls in
// template order: the platform groups controls from one WS_GROUP control to
// the next.
class RadioGrouper {
public:
    RadioGrouper(QWidget* client, WindowState& state) : m_client(client), m_state(state) {}

    void Add(QWidget* control, const res::ControlTemplate& c) {
        if (HasStyle(c.style, WS_GROUP)) {
            m_group = nullptr;
            m_buttons = nullptr;
        }
        if (c.kind != ControlKind::RadioButton)
            return;
        if (!m_group) {
            m_group = new QButtonGroup(m_client);
            m_group->setExclusive(true);
            m_buttons = &m_state.radioGroups[c.id];
        }
        auto* radio = static_cast<QAbstractButton*>(control);
        m_group->addButton(radio);
        m_buttons->emplace_back(control);
        QObject::connect(radio, &QAbstractButton::toggled, radio, [radio] { SyncRadioTabStop(radio); });
    }

private:
    QWidget* m_client;
    WindowState& m_state;
    QButtonGroup* m_group = nullptr;
    std::vector<QPointer<QWidget>>* m_buttons = nullptr;
};

// A button's click is the command of its number, to the window whose
// template holds it.
void ConnectClick(QWidget* control, int id, QWidget* window) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button)
        return;
    QObject::connect(button, &QAbstractButton::clicked, button, [window = QPointer<QWidget>(window), id] {
        if (window)
            SendCommand(window, id);
    });
}

// One widget per control of the template, in template order.
std::vector<QWidget*> MakeControls(const res::DialogTemplate& tpl, QWidget* client, const BaseUnits& units,
                                   WindowState& state) {
    auto* child = qobject_cast<ChildWindow*>(client);
    const int offset = child ? child->BorderWidth() : 0;
    RadioGrouper radios(client, state);
    std::vector<QWidget*> made;
    for (const res::ControlTemplate& c : tpl.controls) {
        QWidget* control = MakeControl(c, client);
        made.push_back(control);
        state.controls.emplace(c.id, control); // the first of a number is the one looked up
        control->setObjectName(QString::number(c.id));
        PlaceControl(control, c, units, offset);
        ApplyStyles(control, c);
        radios.Add(control, c);
        ConnectClick(control, c.id, state.widget);
    }
    return made;
}

// Measuring captions means shaping their text. A page created hidden (the
// option pages wait behind the tab control, most of them unseen for the
// whole session) is fitted when it is first shown, before it is painted.
void FitCaptionsWhenShown(const res::DialogTemplate& tpl, QWidget* client, const BaseUnits& units,
                          const std::vector<QWidget*>& made) {
    const int clientWidth = DluToPixelsX(tpl.cx, units);
    auto* page = qobject_cast<ChildWindow*>(client);
    if (!page || HasStyle(tpl.style, WS_VISIBLE)) {
        FitCaptions(tpl, clientWidth, made);
        return;
    }
    std::vector<QPointer<QWidget>> controls(made.begin(), made.end());
    page->BeforeFirstShow([&tpl, clientWidth, controls = std::move(controls)] {
        std::vector<QWidget*> alive;
        for (const QPointer<QWidget>& control : controls) {
            if (!control)
                return; // the page is going; nothing to fit
            alive.push_back(control);
        }
        FitCaptions(tpl, clientWidth, alive);
    });
}

// Each edit is the buddy of its label and named after it for a screen reader.
void NameEditsByTheirLabels(const res::DialogTemplate& tpl, const std::vector<QWidget*>& made) {
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (tpl.controls[i].kind != ControlKind::Edit)
            continue;
        const int label = LabelOf(tpl, i);
        if (label < 0)
            continue;
        auto* text = static_cast<QLabel*>(made[label]);
        text->setBuddy(made[i]);
        made[i]->setAccessibleName(WithoutMnemonic(text->text()));
    }
}

// What a screen reader needs beyond the captions, with the flat sibling
// layout left as it is: a control in a group box is described by the box's
// title (the box parents nothing); a button beside a field ("Browse...") by
// the field it fills; a button whose caption is laid out on two lines is
// named on one.
void DescribeForScreenReaders(const res::DialogTemplate& tpl, const std::vector<QWidget*>& made) {
    for (std::size_t i = 0; i < made.size(); ++i) {
        const res::ControlTemplate& c = tpl.controls[i];
        if (c.kind == ControlKind::Static || c.kind == ControlKind::Icon || c.kind == ControlKind::GroupBox)
            continue;
        if (const int box = GroupOf(tpl, i); box >= 0)
            made[i]->setAccessibleDescription(WithoutMnemonic(QString::fromUtf8(tpl.controls[box].caption)));
        if (c.kind == ControlKind::PushButton)
            if (const int field = FieldOf(tpl, i); field >= 0 && !made[field]->accessibleName().isEmpty())
                made[i]->setAccessibleDescription(made[field]->accessibleName());
        if (auto* button = qobject_cast<QAbstractButton*>(made[i]);
            button && button->text().contains(QLatin1Char('\n')))
            button->setAccessibleName(OneLine(WithoutMnemonic(button->text())));
    }
}

void InstallRadioGroupKeys(QWidget* client, const WindowState& state) {
    for (const auto& [first, buttons] : state.radioGroups) {
        auto* keys = new RadioGroupKeys(client, buttons);
        for (const auto& button : buttons)
            if (button)
                button->installEventFilter(keys);
    }
}

} // namespace

BaseUnits RenderControls(const res::DialogTemplate& tpl, QWidget* client, WindowState& state) {
    const BaseUnits units = ApplyDialogFont(tpl, client);
    state.units = units;
    const std::vector<QWidget*> made = MakeControls(tpl, client, units, state);
    FitCaptionsWhenShown(tpl, client, units, made);
    NameEditsByTheirLabels(tpl, made);
    DescribeForScreenReaders(tpl, made);
    InstallRadioGroupKeys(client, state);
    return units;
}

} // namespace gui

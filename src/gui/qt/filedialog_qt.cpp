// The Open dialog: Qt's own dialog, the same on every desktop. The filter's
// description is shown as it stands and the matching is done here: patterns
// without regard to case, and "*.EXE" also lists files that may be run,
// since engines on this system have no extension.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <algorithm>
#include <cstring>

#include "gui/backend.h"
#include "gui/filedialog.h"
#include "gui/qt/state.h"

namespace {

struct FilterPair {
    QString description;
    QStringList patterns;
};

std::vector<FilterPair> ParseFilter(const char* buffer) {
    std::vector<FilterPair> pairs;
    if (!buffer)
        return pairs;
    const char* p = buffer;
    while (*p) {
        FilterPair pair;
        pair.description = QString::fromUtf8(p);
        p += std::strlen(p) + 1;
        if (!*p)
            break;
        pair.patterns = QString::fromUtf8(p).split(';', Qt::SkipEmptyParts);
        p += std::strlen(p) + 1;
        pairs.push_back(pair);
    }
    return pairs;
}

class PatternFilter : public QSortFilterProxyModel {
public:
    explicit PatternFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

    void SetPatterns(const QStringList& patterns) {
        m_patterns.clear();
        m_executables = false;
        for (const QString& pattern : patterns) {
            if (pattern.compare("*.exe", Qt::CaseInsensitive) == 0)
                m_executables = true;
            m_patterns.push_back(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                                    QRegularExpression::CaseInsensitiveOption));
        }
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!model || m_patterns.empty())
            return true;
        const QModelIndex index = model->index(row, 0, parent);
        const QFileInfo info = model->fileInfo(index);
        if (info.isDir())
            return true;
        if (m_executables && info.isExecutable())
            return true;
        for (const QRegularExpression& pattern : m_patterns)
            if (pattern.match(info.fileName()).hasMatch())
                return true;
        return false;
    }

private:
    std::vector<QRegularExpression> m_patterns;
    bool m_executables = false;
};

// What a pair lists, as the description the user reads: "*.EXE" also lists
// every file that may be run.
QString ShownDescription(const FilterPair& pair) {
    for (const QString& pattern : pair.patterns)
        if (pattern.compare("*.exe", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Programs (files you may run, *.exe)");
    return pair.description;
}

// The size a top-level window may take on the screen of owner (or the
// primary one): the screen's available area less the frame the window
// manager puts around it, as measured on owner's window.
QSize RoomOnScreen(QWidget* owner) {
    QWidget* window = owner ? owner->window() : nullptr;
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize room = screen->availableGeometry().size();
    if (window && window->isVisible())
        room -= window->frameGeometry().size() - window->geometry().size();
    return room;
}

} // namespace

bool gui::IsFolder(const char* path) { return QFileInfo(QString::fromUtf8(path)).isDir(); }

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = gui::OwnerWindow(m_pParentWnd);
    QWidget* ownerWidget = owner ? gui::WidgetOf(*owner) : nullptr;
    QFileDialog dialog(ownerWidget ? ownerWidget->window() : nullptr);
    dialog.setObjectName("filedialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(
        QString::fromUtf8(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As")));
    dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode((m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);

    auto* filter = new PatternFilter(&dialog);
    dialog.setProxyModel(filter);
    const std::vector<FilterPair> pairs = ParseFilter(m_ofn.lpstrFilter);
    QStringList descriptions;
    for (const FilterPair& pair : pairs)
        descriptions << ShownDescription(pair);
    auto* model = dialog.findChild<QFileSystemModel*>();
    // Qt would read patterns out of the description itself; the proxy does
    // the matching, so the file system model lists everything.
    auto usePair = [&dialog, filter, model, pairs](const QString& description) {
        if (model)
            model->setNameFilters({});
        for (const FilterPair& pair : pairs)
            if (ShownDescription(pair) == description)
                filter->SetPatterns(pair.patterns);
    };
    if (!descriptions.isEmpty()) {
        dialog.setNameFilters(descriptions);
        usePair(descriptions.front());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, usePair);
    }
    // Always set: left alone, Qt would open where its own last dialog was,
    // which is not this layer's rule. With no folder known, the current one,
    // as Qt opens its first.
    const CString initial = InitialFolder();
    dialog.setDirectory(initial.IsEmpty() ? QDir::currentPath() : QString::fromUtf8(initial.c_str()));
    // Room for every column of the detail view (name, size, type, date) at
    // the dialog's font, as far as the screen allows, and columns as wide as
    // what they show.
    const QFontMetrics metrics(dialog.font());
    const QSize wanted(std::max(dialog.width(), metrics.averageCharWidth() * 140),
                       std::max(dialog.height(), metrics.height() * 34));
    dialog.resize(wanted.boundedTo(RoomOnScreen(ownerWidget)).expandedTo(dialog.minimumSizeHint()));
    if (model) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] {
            if (auto* view = dialog.findChild<QTreeView*>("treeView"))
                for (int column = 1; column < view->header()->count(); ++column)
                    view->resizeColumnToContents(column);
        });
    }
    // The control that opened it (a Browse button) has the focus again
    // afterwards, however the dialog ended: Enter that closes the name
    // box's completion list and the dialog together leaves the owner with
    // none.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (focus && focus->isVisible() && focus->isEnabled()) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
    const QStringList files = accepted ? dialog.selectedFiles() : QStringList();
    if (files.isEmpty()) {
        // Where the user left it, which Qt tells also after Cancel.
        EndIn(CString(dialog.directory().absolutePath().toStdString()));
        return IDCANCEL;
    }
    m_strPathName = CString(files.front().toStdString());
    EndIn(FolderOfPath(m_strPathName));
    return IDOK;
}

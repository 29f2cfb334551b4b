// The File page's single-line edits in the real main dialog, with what users'
// values are like: very long PWAD lists, pastes of several lines, file names
// whose bytes are not UTF-8.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/frontend_dlg.h"
#include "os/posix/hive.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

// StoreSettings writes under this key and Stored reads from it, so both must keep to the one the
// dialog uses.
const char* const kKey = "HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend";

class FrontendEdits : public test::EngineFixture {
protected:
    std::string HiveFile() const { return config / "cvfrontend/registry.reg"; }
    static QLineEdit* Edit(QWidget* window, int id) {
        return test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), id);
    }
    // A settings file holding these values, as raw bytes.
    void StoreSettings(const std::vector<std::pair<std::string, std::string>>& values) const {
        // Starts from an empty hive and replaces the whole file, so a setting that is not listed
        // is absent. The tests call this before they make the dialog.
        os::hive::Hive hive;
        os::hive::Key& key = hive.AddKey(kKey);
        // A REG_SZ value carries its terminator, so one zero byte is added to each; Stored takes
        // it off again.
        for (const auto& [name, bytes] : values)
            os::hive::Hive::SetValue(key, name, os::REG_SZ, bytes + '\0');
        fs::create_directories(config / "cvfrontend");
        test::WriteFile(HiveFile(), os::hive::Serialize(hive));
    }
    // Gives "<missing>" for a file that does not parse, an absent key or value, and data of no
    // bytes at all. A value of just the terminator gives an empty string, so the two can be told
    // apart.
    std::string Stored(const char* name) const {
        const auto hive = os::hive::Parse(test::ReadFile(HiveFile()));
        const os::hive::Key* key = hive ? hive->FindKey(kKey) : nullptr;
        const os::hive::Value* value = key ? os::hive::Hive::FindValue(*key, name) : nullptr;
        return value && !value->data.empty() ? value->data.substr(0, value->data.size() - 1) : "<missing>";
    }
    // n bytes of quoted PWAD paths.
    static std::string LongPwadList(std::size_t n) {
        // Adds whole entries until there are enough bytes and then cuts to exactly n, so the list
        // may end inside a path or an open quote. The first entry takes 39 bytes: for n = 40 a
        // second is added and only its opening quote is kept. The text is plain ASCII, so bytes
        // and characters count the same.
        std::string list;
        for (int i = 0; list.size() < n; ++i)
            list += "\"/home/player/wads/megawad part " + std::to_string(i) + ".wad\" ";
        list.resize(n);
        return list;
    }
};

// ---- Length ------------------------------------------------------------------

TEST_F(FrontendEdits, AStoredValueOfAnyLengthIsShownAndSavedWhole) {
    // 32767 is the length at which a QLineEdit stops by default, and 32768 is the first value past
    // it.
    for (std::size_t length : {32767u, 32768u, 100000u}) {
        const std::string pwads = LongPwadList(length);
        StoreSettings({{"PWADPath", pwads}, {"ExeName", "/usr/games/engine"}});
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            EXPECT_EQ(Edit(window, IDC_PWAD_PATH)->text().size(), static_cast<qsizetype>(length));
            test::Click(test::Control(window, IDCANCEL));
        });
        EXPECT_EQ(Stored("PWADPath"), pwads) << length;
    }
}

// Past some 134 million characters Qt's layout of one line crashes: a value
// that long (a file grown by a tool gone wrong) must not stop every start.
// The field shows its beginning, cannot be edited, and the value is kept and
// saved byte for byte.
TEST_F(FrontendEdits, AValueTooLongToLayOutStartsAndIsSavedByteForByte) {
    const std::size_t length = 137u * 1000 * 1000;
    // The list of 136,999,996 bytes and the 6 added below make 137,000,002.
    std::string pwads = LongPwadList(length - 4);
    pwads += "\xc3\xa9.wad"; // ends in a character of two bytes, past what is shown
    StoreSettings({{"PWADPath", pwads}, {"ExeName", "/usr/games/engine"}});
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        QLineEdit* edit = Edit(window, IDC_PWAD_PATH);
        EXPECT_GT(edit->text().size(), 0);
        EXPECT_LT(edit->text().size(), static_cast<qsizetype>(length));
        // The part shown lies within the ASCII list, so turning it back into UTF-8 gives the
        // stored bytes exactly and the two can be compared.
        EXPECT_TRUE(pwads.starts_with(edit->text().toStdString())) << "what it shows is the beginning";
        EXPECT_TRUE(edit->isReadOnly()) << "an edit of the part shown would lose the rest";
        EXPECT_EQ(Edit(window, IDC_EXE_NAME)->text(), "/usr/games/engine");
        test::Click(test::Control(window, IDCANCEL));
    });
    // EXPECT_EQ would print both values on a failure, well over a hundred million characters each.
    EXPECT_TRUE(Stored("PWADPath") == pwads) << "the value did not come back byte for byte";
}

// 40000 bytes is already past the default limit of a QLineEdit, so a field with that limit would
// have no room for the picked name.
TEST_F(FrontendEdits, ABrowsePickAtTheEndOfALongPwadListArrivesWhole) {
    const std::string pwads = LongPwadList(40000);
    StoreSettings({{"PWADPath", pwads}});
    const std::string picked = dir / "picked level.wad";
    test::WriteFile(picked, "PWAD");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        // The answer must be armed before the click, which opens the dialog it is meant for.
        test::AnswerNextOpenDialog(picked);
        test::Click(test::Control(window, IDC_BROWSE_PWAD));
        EXPECT_EQ(Edit(window, IDC_PWAD_PATH)->text().toStdString(), pwads + " \"" + picked + "\"");
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_EQ(Stored("PWADPath"), pwads + " \"" + picked + "\"");
}

// ---- Pastes ------------------------------------------------------------------

struct PasteCase {
    // paste gets an edit whose cursor is already placed and finds the text to insert on the
    // clipboard.
    const char* name;
    std::function<void(QLineEdit*)> paste;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteIntoAnEdit : public FrontendEdits, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteIntoAnEdit, StopsAtTheFirstLineBreak) {
    const std::string engine = InstallEngine(dir / "games");
    for (const char* clip : {"a.wad\nb.wad\n", "a.wad\r\nb.wad", "a.wad\rb.wad", "a.wad\u2029b.wad"}) {
        QApplication::clipboard()->setText(QString::fromUtf8(clip));
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
            QLineEdit* pwads = Edit(window, IDC_PWAD_PATH);
            test::Type(pwads, "x.wad y.wad");
            // "x.wad " is six characters, so the paste lands right before "y.wad". The result
            // "x.wad a.wady.wad" shows that the break is not turned into a space and that nothing
            // after it comes in.
            pwads->setCursorPosition(6); // between the two names
            GetParam().paste(pwads);
            EXPECT_EQ(pwads->text(), "x.wad a.wady.wad");
            // OK runs the engine and leaves the dialog open; Cancel then ends it. One run for each
            // of the four clips gives the four counted below.
            test::Click(test::Control(window, IDOK));
            test::Click(test::Control(window, IDCANCEL));
        });
    }
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    for (const auto& run : runs) {
        ASSERT_EQ(run.responseFiles.size(), 1u);
        // A break that got through would split this line, and the engine would read the rest as a
        // further argument.
        EXPECT_EQ(run.responseFiles.begin()->second, "-file x.wad a.wady.wad\n") << "one line, no extra option";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PasteIntoAnEdit,
    ::testing::Values(
        PasteCase{"CtrlV", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); }},
        PasteCase{"ShiftInsert", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier); }},
        PasteCase{"ContextMenu",
                  [](QLineEdit* e) {
                      // Armed before the event is sent, because the menu opens while that event is
                      // handled.
                      test::OnNextPopup([](QWidget* popup) {
                          auto* menu = qobject_cast<QMenu*>(popup);
                          ASSERT_NE(menu, nullptr);
                          bool found = false;
                          for (QAction* action : menu->actions()) {
                              // Only the beginning is compared, since Qt may put the shortcut
                              // after the label.
                              if (action->text().startsWith("&Paste")) {
                                  found = true;
                                  action->trigger();
                              }
                          }
                          EXPECT_TRUE(found) << "no Paste in the edit's menu";
                          // Triggering an action from code does not close its menu, so the popup
                          // has to be closed here.
                          popup->close();
                      });
                      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), e->mapToGlobal(QPoint(5, 5)));
                      QApplication::sendEvent(e, &event);
                  }},
        // Text dragged from another program and dropped at the cursor.
        PasteCase{"Drop",
                  [](QLineEdit* e) {
                      QMimeData dragged;
                      dragged.setText(QApplication::clipboard()->text());
                      // A drop goes in where the pointer is, not where the cursor was, so the
                      // point is taken from the cursor's own rectangle to land at position 6 like
                      // the other ways.
                      const QPointF at = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                      // The drop is sent as a drag would bring it: enter, move, then drop. All
                      // three events point to the same data, which must outlive them.
                      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                      QApplication::sendEvent(e, &enter);
                      QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                      QApplication::sendEvent(e, &move);
                      QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                      QApplication::sendEvent(e, &drop);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Bytes that are not UTF-8 --------------------------------------------------

TEST_F(FrontendEdits, BytesOfAnUntouchedFieldComeBackUnchanged) {
    const std::string engine = InstallEngine(dir / "games");
    // A \x escape takes in all the hex digits that follow it. Here a slash, a space or a dot ends
    // each one; a letter from a to f in that place would become part of the byte.
    const std::string latin1 = "/home/jos\xe9/wads/caf\xe9 level.wad";        // ISO 8859-1 names
    const std::string broken = "\"/wads/\xff\xfe\x80.wad\" \"/wads/ok.wad\""; // no encoding at all
    StoreSettings({{"ExeName", engine}, {"IWADPath", latin1}, {"PWADPath", broken}, {"DEHPath", "\xc3\xa9t\xe9.deh"}});
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        // OK comes first so that the same untouched fields are tested on both ways out: the
        // response file for the engine and the settings saved at the end.
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_EQ(Stored("IWADPath"), latin1);
    EXPECT_EQ(Stored("PWADPath"), broken);
    // A valid two-byte character and a stray byte in one value: decoding it and encoding it again
    // would keep the first and replace the second.
    EXPECT_EQ(Stored("DEHPath"), "\xc3\xa9t\xe9.deh");
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].responseFiles.size(), 1u);
    EXPECT_EQ(runs[0].responseFiles.begin()->second,
              "-deh \xc3\xa9t\xe9.deh\n-iwad " + latin1 + "\n-file " + broken + "\n");
}

TEST_F(FrontendEdits, AnEditedFieldIsSavedAsTheTextShown) {
    // Both fields start from the same bytes, so the different results come only from what is done
    // to each.
    StoreSettings({{"IWADPath", "/wads/caf\xe9.wad"}, {"PWADPath", "/wads/caf\xe9.wad"}});
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        QLineEdit* iwad = Edit(window, IDC_IWAD_PATH);
        iwad->setFocus(Qt::OtherFocusReason);
        // Moves the cursor to the end and drops any selection; with the text selected, Backspace
        // would clear the whole field.
        iwad->end(false);
        QTest::keyClick(iwad, Qt::Key_Backspace); // the last letter, and nothing else
        QLineEdit* pwads = Edit(window, IDC_PWAD_PATH);
        pwads->setFocus(Qt::OtherFocusReason);
        pwads->end(false);
        // The field has been edited, yet its text is again the one that was set. This tells a
        // comparison of texts from a mere note that something was typed.
        QTest::keyClick(pwads, Qt::Key_X);
        QTest::keyClick(pwads, Qt::Key_Backspace); // changed and changed back
        test::Click(test::Control(window, IDCANCEL));
    });
    // The byte E9 is shown as the replacement character U+FFFD, which is EF BF BD in UTF-8. With
    // the last "d" gone, that text is what gets saved.
    EXPECT_EQ(Stored("IWADPath"), "/wads/caf\xef\xbf\xbd.wa") << "what the person saw and edited";
    EXPECT_EQ(Stored("PWADPath"), "/wads/caf\xe9.wad") << "the text shown is the one that was set";
}

} // namespace

// The main dialog's pages as one list: deleted first to last, the order they
// were made in, and found by their class.
#include "pages/option_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "res/ids.h"

namespace {

using Log = std::vector<std::string>;

// Pages that append their tab label to a shared log when destroyed let the tests read the order of
// deletion. The log is held by reference, so each test declares it before the page list and it
// outlives the pages.
class LoggedPage : public COptionPage {
public:
    LoggedPage(Log& log, const char* name) : COptionPage(res::IDD_FILE_PAGE, name, nullptr), m_log(log) {}
    ~LoggedPage() override { m_log.push_back(TabLabel()); }
    void WriteArgs(std::ostream& out) override { out << TabLabel() << "\n"; }

private:
    Log& m_log;
};

// Adds only a distinct type, so that a search by class can tell the second and third pages from
// the first.
class OtherPage : public LoggedPage {
public:
    using LoggedPage::LoggedPage;
};

TEST(PageList, DeletesItsPagesFirstToLastAndFindsNoneAfterwards) {
    Log log;
    CPageList pages;
    pages.Add(std::make_unique<LoggedPage>(log, "first"));
    pages.Add(std::make_unique<OtherPage>(log, "second"));
    pages.Add(std::make_unique<OtherPage>(log, "third"));
    EXPECT_EQ(pages.Find<OtherPage>(), &pages[1]) << "the first of its class";
    EXPECT_EQ(pages.Find<LoggedPage>(), &pages[0]);
    pages.DeleteAll();
    EXPECT_EQ(log, (Log{"first", "second", "third"}));
    EXPECT_EQ(pages.size(), 0u);
    EXPECT_EQ(pages.Find<LoggedPage>(), nullptr);
}

TEST(PageList, GoingDeletesThePagesInTheSameOrder) {
    Log log;
    {
        // The inner scope ends the list's life before the log is read, so its destructor alone
        // does the deleting, without a DeleteAll call.
        CPageList pages;
        for (const char* name : {"first", "second", "third"})
            pages.Add(std::make_unique<LoggedPage>(log, name));
    }
    EXPECT_EQ(log, (Log{"first", "second", "third"}));
}

} // namespace

// What the main dialog knows of every option page: the template it is made
// from, the label of its tab, and the lines it adds to the response file.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

#include "gui/dialog.h"

class COptionPage : public CDialog {
public:
    COptionPage(UINT nIDTemplate, const char* tabLabel, CWnd* pParent)
        : CDialog(nIDTemplate, pParent), m_tabLabel(tabLabel) {}
    ~COptionPage() override = default;

    const char* TabLabel() const { return m_tabLabel; }
    // Appends the page's lines, in the page's own order, each only when its
    // value differs from the default. Needs no window.
    virtual void WriteArgs(std::ostream& out) = 0;

private:
    const char* m_tabLabel;
};

// How a row of the main dialog's page table makes its page.
using PageFactory = std::unique_ptr<COptionPage> (*)(CWnd* pParent);

template <class Page> std::unique_ptr<COptionPage> MakePage(CWnd* pParent) { return std::make_unique<Page>(pParent); }

// The pages of one dialog in tab order, owned. They are deleted first to
// last, the order they were made in, each page's window with it.
class CPageList {
public:
    CPageList() = default;
    CPageList(const CPageList&) = delete;
    CPageList& operator=(const CPageList&) = delete;
    ~CPageList() { DeleteAll(); }

    void Add(std::unique_ptr<COptionPage> page) { m_pages.push_back(std::move(page)); }
    void DeleteAll() {
        for (std::unique_ptr<COptionPage>& page : m_pages)
            page.reset();
        m_pages.clear();
    }

    // The first page of that class, or nullptr (none, or already deleted).
    template <class Page> Page* Find() const {
        for (const std::unique_ptr<COptionPage>& page : m_pages)
            if (Page* found = dynamic_cast<Page*>(page.get()))
                return found;
        return nullptr;
    }

    std::size_t size() const { return m_pages.size(); }
    COptionPage& operator[](std::size_t index) const { return *m_pages[index]; }
    auto begin() const { return m_pages.begin(); }
    auto end() const { return m_pages.end(); }

private:
    std::vector<std::unique_ptr<COptionPage>> m_pages;
};

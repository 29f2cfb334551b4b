// The Browse buttons of the pages: an Open dialog with one filter, and the
// rule by which the picked path enters its field.
#pragma once

#include "base/cstring.h"

class CDialog;

enum class InsertRule {
    Bare,       // the path as it is, even with blanks
    Quoted,     // "path", replacing what the field held
    QuotedList, // "path" appended after one blank, or alone in an empty field
};

struct BrowseSpec {
    const char* title;
    // One pair: description NUL pattern NUL NUL.
    const char* filter;
    InsertRule rule;
    int edit; // the field's edit, whose path says where the dialog starts
};

// A path as it goes into a field that holds quoted paths (a Browse button's,
// the generated level set's): in double quotes, so that the field's text
// reaches the response file unchanged.
CString QuotedPath(const CString& path);

// The folder the Open dialog starts in for what a field holds: that of its
// path, or of the last path of a list of quoted paths; empty for none.
CString StartFolder(const CString& text);

// The field after the rule has put path into it.
CString ApplyInsertRule(const CString& field, const CString& path, InsertRule rule);

// Runs the Open dialog; on OK takes the page's controls into its fields,
// applies the rule to `field`, and shows the fields again. On anything else
// nothing changes. True when a file was picked.
bool BrowseInto(CDialog& page, CString& field, const BrowseSpec& spec);

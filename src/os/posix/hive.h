// The hive as data, and its text form: the registry's own export format.
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\Team Corvane\cvfrontend]
//   "ExeName"="/usr/games/engine"
//   "Count"=dword:0000002a
//   "Notes"=hex(1):61,0a,62,00
//
// A quoted string stands for a REG_SZ whose data is the text and one NUL, with
// \\ and \" the only escapes; dword: is four bytes, little-endian; hex(N): is
// any type N (hex), hex: is REG_BINARY. Long hex lines continue after ",\".
// Blank lines and ';' comments are skipped; CR LF reads as LF. A key's
// parents need no section of their own. Key and value names compare without
// regard to ASCII case; keys and values keep the order they first appeared in.
//
// Pure functions on text, so the grammar is tested without a file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/registry.h"

namespace os::hive {

struct Value {
    std::string name; // "" is the key's default value, written as @
    DWORD type = REG_NONE;
    std::string data; // raw bytes
    friend bool operator==(const Value&, const Value&) = default;
};

// Finds a name among a key's values (or a hive's keys) in the same time
// however many there are, so that reading a file stays linear in its size:
// an open-addressing table of positions + 1 by a keyed hash of the name
// without regard to case (NameHash), so no names can be made to collide. A
// copy starts empty and is rebuilt when first used; most copies never are.
struct NameIndex {
    std::vector<std::uint32_t> table;
    std::size_t count = 0;
    NameIndex() = default;
    NameIndex(const NameIndex&) {}
    NameIndex& operator=(const NameIndex&) {
        table.clear();
        count = 0;
        return *this;
    }
    NameIndex(NameIndex&&) = default;
    NameIndex& operator=(NameIndex&&) = default;
};

struct Key {
    std::string path; // full path from the root, e.g. HKEY_LOCAL_MACHINE\Software
    // A deque: millions of values are never moved to a larger block, which
    // would hold them twice for a moment.
    std::deque<Value> values;
    // Kept by SetValue; rebuilt when `values` changed in number by hand.
    mutable NameIndex index{};
    friend bool operator==(const Key& a, const Key& b) { return a.path == b.path && a.values == b.values; }
};

class Hive {
public:
    // A key with a section of its own (or made by AddKey). Null when absent.
    Key* FindKey(std::string_view path);
    const Key* FindKey(std::string_view path) const;
    // True for a key with a section and for every parent of one.
    bool KeyExists(std::string_view path) const;
    // The key of that path, appended when it has no section yet.
    Key& AddKey(std::string_view path);
    const std::vector<Key>& Keys() const { return m_keys; }

    // Sets a value in place, or appends it to the key when it is new.
    static void SetValue(Key& key, std::string_view name, DWORD type, std::string data);
    static const Value* FindValue(const Key& key, std::string_view name);

    friend bool operator==(const Hive& a, const Hive& b) { return a.m_keys == b.m_keys; }

private:
    std::vector<Key> m_keys;
    mutable NameIndex m_index; // key paths
};

// The index's hash of a name, keyed afresh in each process and blind to ASCII
// case: names equal without regard to case hash alike.
std::uint64_t NameHash(std::string_view name);

// Names compare by bytes, ASCII letters without regard to case.
bool NamesEqual(std::string_view a, std::string_view b);

// A key path as the hive keeps it: one trailing backslash dropped. Returns
// false for a path the file cannot hold: an empty name inside it, or a line
// break.
bool NormalizeKeyPath(std::string_view path, std::string& normalized);

// The text's hive, or nothing when the text breaks the grammar anywhere.
std::optional<Hive> Parse(std::string_view text);
// Fills the buffer with up to `room` bytes of the text; 0 at its end.
using TextSource = std::function<std::size_t(char* buffer, std::size_t room)>;
// The same from a text read a piece at a time, so that a file is parsed
// without being held whole.
std::optional<Hive> Parse(const TextSource& read);

// The hive as text; Parse(Serialize(h)) == h for every hive whose names hold
// no line break.
std::string Serialize(const Hive& hive);
// The same text handed to `sink` in pieces, so that a save need not hold it
// whole; false as soon as the sink refuses a piece.
bool Serialize(const Hive& hive, const std::function<bool(std::string_view)>& sink);

} // namespace os::hive

#include "os/posix/hive.h"

#include <cstdint>
#include <functional>
#include <random>

namespace os::hive {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Folds ASCII letters only, whatever the locale; other bytes must match exactly. NamesEqual and
// FoldedHash both rely on it, so names that compare equal also hash equal. Changing the folding in
// just one of them would make Find miss entries.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && NamesEqual(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// 1 to 8 hex digits, nothing else.
bool ParseHexNumber(std::string_view s, DWORD& value) {
    // Eight digits fill the 32 bits of a DWORD, so the limit keeps the shifts below from pushing
    // any digit out. Empty text is an error, not 0.
    if (s.empty() || s.size() > 8)
        return false;
    value = 0;
    for (char c : s) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<DWORD>(digit);
    }
    return true;
}

// Comma-separated bytes of one or two hex digits, blanks allowed around them.
bool ParseHexBytes(std::string_view s, std::string& bytes) {
    s = TrimRight(TrimLeft(s));
    // No bytes at all is a valid, zero-length value. An empty place between commas is not: "1,"
    // leaves an empty last token, which ParseHexNumber refuses.
    if (s.empty())
        return true;
    while (true) {
        const auto comma = s.find(',');
        const std::string_view token = TrimRight(TrimLeft(s.substr(0, comma)));
        DWORD byte = 0;
        if (token.size() > 2 || !ParseHexNumber(token, byte))
            return false;
        bytes += static_cast<char>(byte);
        if (comma == std::string_view::npos)
            return true;
        s.remove_prefix(comma + 1);
    }
}

// A quoted name or text starting at s[0] == '"'. On success `rest` is what
// follows the closing quote. The text is measured first and made at its
// size (and one more byte, for a string value's NUL): a file of millions of
// values holds each at its length, not at the room a growing string leaves.
bool ParseQuoted(std::string_view s, std::string& text, std::string_view& rest) {
    if (s.empty() || s.front() != '"')
        return false;
    std::size_t end = 1;
    std::size_t length = 0;
    for (; end < s.size() && s[end] != '"'; ++end, ++length) {
        if (s[end] == '\\') {
            if (end + 1 >= s.size() || (s[end + 1] != '\\' && s[end + 1] != '"'))
                return false;
            ++end;
        }
    }
    if (end >= s.size())
        return false;
    text.reserve(text.size() + length + 1);
    for (std::size_t i = 1; i < end; ++i) {
        if (s[i] == '\\')
            ++i;
        text += s[i];
    }
    rest = s.substr(end + 1);
    return true;
}

// The text of a save, handed to the sink a piece at a time: a value of any
// length is never held once more whole, nor the file.
class Writer {
public:
    explicit Writer(const std::function<bool(std::string_view)>& sink) : m_sink(sink) {}
    void Put(char c) {
        m_text += c;
        m_column = c == '\n' ? 0 : m_column + 1;
        if (m_text.size() >= kPiece)
            Flush();
    }
    void Put(std::string_view text) {
        for (char c : text)
            Put(c);
    }
    // The characters since the last line break.
    std::size_t Column() const { return m_column; }
    // Hands over what is held; false once the sink refused a piece.
    bool Flush() {
        if (m_ok && !m_text.empty())
            m_ok = m_sink(m_text);
        m_text.clear();
        return m_ok;
    }

private:
    static constexpr std::size_t kPiece = 1 << 16;
    const std::function<bool(std::string_view)>& m_sink;
    std::string m_text;
    std::size_t m_column = 0;
    bool m_ok = true;
};

void AppendQuoted(Writer& out, std::string_view text) {
    out.Put('"');
    for (char c : text) {
        if (c == '\\' || c == '"')
            out.Put('\\');
        out.Put(c);
    }
    out.Put('"');
}

// A REG_SZ the quoted form can hold: one NUL, at the end, and no line break.
bool FitsQuoted(const Value& value) {
    if (value.type != REG_SZ || value.data.empty() || value.data.back() != '\0')
        return false;
    const std::string_view text(value.data.data(), value.data.size() - 1);
    // The length is given because the set starts with a NUL, where a plain C string would end. A
    // text with an inner NUL or a line break would not survive as one quoted line, so AppendValue
    // writes it as hex.
    return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

void AppendHex(Writer& out, std::string_view prefix, std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    // Wrapped as the export tool does, so that no line runs far past 80.
    constexpr std::size_t kWidth = 76;
    out.Put(prefix);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.Put(digits[b >> 4]);
        out.Put(digits[b & 15]);
        if (i + 1 < bytes.size()) {
            out.Put(',');
            if (out.Column() >= kWidth)
                out.Put("\\\n  ");
        }
    }
}

void AppendValue(Writer& out, const Value& value) {
    if (value.name.empty())
        out.Put('@');
    else
        AppendQuoted(out, value.name);
    out.Put('=');
    if (FitsQuoted(value)) {
        AppendQuoted(out, std::string_view(value.data.data(), value.data.size() - 1));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(value.data[i]);
        static const char digits[] = "0123456789abcdef";
        out.Put("dword:");
        for (int shift = 28; shift >= 0; shift -= 4)
            out.Put(digits[(n >> shift) & 15]);
    } else if (value.type == REG_BINARY) {
        AppendHex(out, "hex:", value.data);
    } else {
        static const char digits[] = "0123456789abcdef";
        std::string prefix = "hex(";
        std::string number;
        DWORD type = value.type;
        do {
            number.insert(number.begin(), digits[type & 15]);
            type >>= 4;
        } while (type != 0);
        prefix += number + "):";
        AppendHex(out, prefix, value.data);
    }
    out.Put('\n');
}

// The index's key, drawn once per process: names built to collide under a
// hash anyone can compute would make each search walk all of them, and a
// settings file quadratic to read.
struct HashKey {
    std::uint64_t k0, k1;
};

// The key differs from run to run, and with it the slot order in every index. Nothing written
// depends on that, since Serialize follows the lists and not the tables.
const HashKey& TheHashKey() {
    static const HashKey key = [] {
        std::random_device random;
        auto draw = [&] { return (std::uint64_t{random()} << 32) ^ random(); };
        const std::uint64_t k0 = draw();
        return HashKey{k0, draw()};
    }();
    return key;
}

// b must lie between 1 and 63; 0 would shift by 64, which is undefined for a 64-bit value.
std::uint64_t RotateLeft(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// SipHash-1-3 (keyed, made for hash tables fed by others) over the name with
// ASCII letters folded to lower case.
std::uint64_t FoldedHash(std::string_view name) {
    const HashKey& key = TheHashKey();
    std::uint64_t v0 = key.k0 ^ 0x736f6d6570736575ull;
    std::uint64_t v1 = key.k1 ^ 0x646f72616e646f6dull;
    std::uint64_t v2 = key.k0 ^ 0x6c7967656e657261ull;
    std::uint64_t v3 = key.k1 ^ 0x7465646279746573ull;
    auto round = [&] {
        v0 += v1;
        v1 = RotateLeft(v1, 13) ^ v0;
        v0 = RotateLeft(v0, 32);
        v2 += v3;
        v3 = RotateLeft(v3, 16) ^ v2;
        v0 += v3;
        v3 = RotateLeft(v3, 21) ^ v0;
        v2 += v1;
        v1 = RotateLeft(v1, 17) ^ v2;
        v2 = RotateLeft(v2, 32);
    };
    auto word = [&](std::size_t at, std::size_t count) {
        std::uint64_t m = 0;
        for (std::size_t i = 0; i < count; ++i)
            m |= std::uint64_t{static_cast<unsigned char>(Lower(name[at + i]))} << (8 * i);
        return m;
    };
    const std::size_t whole = name.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
        const std::uint64_t m = word(at, 8);
        v3 ^= m;
        round();
        v0 ^= m;
    }
    // The last word holds the 0 to 7 leftover bytes with the length in its top byte. A
    // 10-character name has one whole word, then 2 bytes below a length of 10. Without the length,
    // names differing only in trailing NULs could hash alike.
    const std::uint64_t last = (std::uint64_t{name.size() & 0xFF} << 56) | word(whole, name.size() - whole);
    v3 ^= last;
    round();
    v0 ^= last;
    v2 ^= 0xFF;
    round();
    round();
    round();
    return v0 ^ v1 ^ v2 ^ v3;
}

// Takes the first free slot from the hash onward, wrapping at the end. It does not look for
// duplicates, so callers search first. The mask works only because the table size is a power of
// two, and the loop ends only because a slot is free.
void Insert(NameIndex& index, std::uint64_t hash, std::size_t at) {
    const std::size_t mask = index.table.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        if (index.table[s] == 0) {
            // Positions are stored plus one, leaving 0 to mean a free slot.
            index.table[s] = static_cast<std::uint32_t>(at + 1);
            ++index.count;
            return;
        }
    }
}

// At most half full, so that a search ends soon.
template <class Items, class NameOf> void Rebuild(const Items& items, NameIndex& index, NameOf nameOf) {
    // Nine items need 18 slots and so get 32; up to eight fit the smallest table of 16.
    std::size_t size = 16;
    while (size < items.size() * 2)
        size *= 2;
    index.table.assign(size, 0);
    index.count = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        Insert(index, FoldedHash(nameOf(items[i])), i);
}

// The position of the name among the items, or npos.
template <class Items, class NameOf>
std::size_t Find(const Items& items, NameIndex& index, std::string_view name, NameOf nameOf) {
    // The first search builds the index, and so does any after the list changed size without it.
    // Only the count is compared, so renaming an item in place would go unnoticed.
    if (index.table.empty() || index.count != items.size())
        Rebuild(items, index, nameOf);
    const std::size_t mask = index.table.size() - 1;
    for (std::size_t s = FoldedHash(name) & mask;; s = (s + 1) & mask) {
        const std::uint32_t slot = index.table[s];
        // A free slot ends the search, because Insert would have used it for this name. Clearing a
        // single slot would therefore hide the entries placed beyond it.
        if (slot == 0)
            return std::string_view::npos;
        // Different names can share a run of slots, so the hash only picks where to start and the
        // names decide.
        if (slot - 1 < items.size() && NamesEqual(nameOf(items[slot - 1]), name))
            return slot - 1;
    }
}

// After the last item was appended.
template <class Items, class NameOf> void Appended(const Items& items, NameIndex& index, NameOf nameOf) {
    if (index.count + 1 != items.size())
        return; // out of step already: the next Find rebuilds it
    // The new item already counts here: the eighth still fits 16 slots, while the ninth makes 18 >
    // 16 and rebuilds into 32. Rebuild takes in the new item too, so it must not be inserted
    // again.
    if (items.size() * 2 > index.table.size())
        Rebuild(items, index, nameOf);
    else
        Insert(index, FoldedHash(nameOf(items.back())), items.size() - 1);
}

const std::string& KeyPath(const Key& key) { return key.path; }
const std::string& ValueName(const Value& value) { return value.name; }

// The text's lines one at a time, a CR before each LF dropped, taken from
// `read` a piece at a time: only the line being parsed and what was read
// past it are held, never the whole text. A line given stays valid until the
// next call.
class Lines {
public:
    explicit Lines(const TextSource& read) : m_read(read) {}
    bool Next(std::string_view& line) {
        if (m_done)
            return false;
        std::size_t lf;
        // Searched from where the last search ended, so a long line is
        // scanned once, not once for every piece of it read.
        std::size_t from = m_start;
        while ((lf = m_buffer.find('\n', from)) == std::string::npos && !m_atEnd) {
            from = m_buffer.size() - m_start;
            ReadMore();
        }
        if (lf == std::string::npos) {
            // The last line has no LF; nothing after a final LF is a line.
            m_done = true;
            if (m_start == m_buffer.size() && m_sawLf)
                return false;
            line = std::string_view(m_buffer).substr(m_start);
            return true;
        }
        line = std::string_view(m_buffer).substr(m_start, lf - m_start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_start = lf + 1;
        m_sawLf = true;
        return true;
    }

private:
    void ReadMore() {
        constexpr std::size_t kPiece = 1 << 16;
        m_buffer.erase(0, m_start); // what was given already
        m_start = 0;
        const std::size_t held = m_buffer.size();
        m_buffer.resize(held + kPiece);
        const std::size_t n = m_read(m_buffer.data() + held, kPiece);
        m_buffer.resize(held + n);
        m_atEnd = n == 0;
    }

    const TextSource& m_read;
    std::string m_buffer;
    std::size_t m_start = 0; // where the next line begins
    bool m_atEnd = false;
    bool m_sawLf = false;
    bool m_done = false;
};

} // namespace

std::uint64_t NameHash(std::string_view name) { return FoldedHash(name); }

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

bool NormalizeKeyPath(std::string_view path, std::string& normalized) {
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.find_first_of("\r\n") != std::string_view::npos)
        return false;
    if (!path.empty()) {
        std::size_t start = 0;
        while (true) {
            const auto sep = path.find('\\', start);
            if (sep == start || (sep == std::string_view::npos && start == path.size()))
                return false;
            if (sep == std::string_view::npos)
                break;
            start = sep + 1;
        }
    }
    normalized.assign(path);
    return true;
}

Key* Hive::FindKey(std::string_view path) {
    const std::size_t at = Find(m_keys, m_index, path, KeyPath);
    return at == std::string_view::npos ? nullptr : &m_keys[at];
}

// Searching can rebuild the index, so even this const lookup may write to m_index; the keys
// themselves stay as they are.
const Key* Hive::FindKey(std::string_view path) const { return const_cast<Hive*>(this)->FindKey(path); }

bool Hive::KeyExists(std::string_view path) const {
    // A key also exists when only a deeper one is listed, which the index of full paths cannot
    // tell, so all are scanned. A\B is found through A\B\C but not through A\BC, as the next
    // character must be a backslash.
    for (const auto& key : m_keys) {
        if (key.path.size() < path.size() || !NamesEqual(std::string_view(key.path).substr(0, path.size()), path))
            continue;
        if (key.path.size() == path.size() || key.path[path.size()] == '\\')
            return true;
    }
    return false;
}

// Stores the path as given; Parse normalizes it first. An existing key is returned with its
// values, so a section repeated in the text adds to the first.
Key& Hive::AddKey(std::string_view path) {
    if (Key* key = FindKey(path))
        return *key;
    m_keys.push_back(Key{std::string(path), {}});
    Appended(m_keys, m_index, KeyPath);
    return m_keys.back();
}

void Hive::SetValue(Key& key, std::string_view name, DWORD type, std::string data) {
    const std::size_t at = Find(key.values, key.index, name, ValueName);
    // Overwriting keeps the value's place in the list and the spelling of its name; only type and
    // data change. The later of two equal names in a text therefore wins.
    if (at != std::string_view::npos) {
        key.values[at].type = type;
        key.values[at].data = std::move(data);
        return;
    }
    key.values.push_back(Value{std::string(name), type, std::move(data)});
    Appended(key.values, key.index, ValueName);
}

const Value* Hive::FindValue(const Key& key, std::string_view name) {
    const std::size_t at = Find(key.values, key.index, name, ValueName);
    return at == std::string_view::npos ? nullptr : &key.values[at];
}

std::optional<Hive> Parse(std::string_view text) {
    return Parse([&](char* buffer, std::size_t room) {
        const std::size_t n = text.copy(buffer, room);
        text.remove_prefix(n);
        return n;
    });
}

std::optional<Hive> Parse(const TextSource& read) {
    Lines lines(read);
    std::string_view first;
    if (!lines.Next(first))
        return std::nullopt;
    if (first.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        first.remove_prefix(kByteOrderMark.size());
    if (TrimRight(first) != kHeader)
        return std::nullopt;

    Hive hive;
    Key* current = nullptr;
    std::string_view raw;
    while (lines.Next(raw)) {
        const std::string_view line = TrimRight(TrimLeft(raw));
        if (line.empty() || line.front() == ';')
            continue;

        if (line.front() == '[') {
            std::string path;
            if (line.back() != ']' || !StartsWithNoCase(line.substr(1), "HKEY_") ||
                !NormalizeKeyPath(line.substr(1, line.size() - 2), path))
                return std::nullopt;
            current = &hive.AddKey(path);
            continue;
        }

        if (!current)
            return std::nullopt;
        std::string name;
        std::string_view rest;
        if (line.front() == '@') {
            rest = line.substr(1);
        } else if (!ParseQuoted(line, name, rest)) {
            return std::nullopt;
        }
        rest = TrimLeft(rest);
        if (rest.empty() || rest.front() != '=')
            return std::nullopt;
        rest = TrimLeft(rest.substr(1));

        DWORD type = REG_NONE;
        std::string data;
        if (!rest.empty() && rest.front() == '"') {
            std::string_view after;
            if (!ParseQuoted(rest, data, after) || !TrimLeft(after).empty())
                return std::nullopt;
            data += '\0';
            type = REG_SZ;
        } else if (StartsWithNoCase(rest, "dword:")) {
            DWORD number = 0;
            if (!ParseHexNumber(rest.substr(6), number))
                return std::nullopt;
            for (int i = 0; i < 4; ++i)
                data += static_cast<char>((number >> (8 * i)) & 0xFF);
            type = REG_DWORD;
        } else if (StartsWithNoCase(rest, "hex")) {
            rest.remove_prefix(3);
            if (!rest.empty() && rest.front() == '(') {
                const auto close = rest.find(')');
                if (close == std::string_view::npos || !ParseHexNumber(rest.substr(1, close - 1), type))
                    return std::nullopt;
                rest.remove_prefix(close + 1);
            } else {
                type = REG_BINARY;
            }
            if (rest.empty() || rest.front() != ':')
                return std::nullopt;
            rest.remove_prefix(1);
            // Join continuation lines: a line ending in a backslash goes on.
            std::string joined;
            while (!rest.empty() && rest.back() == '\\') {
                rest.remove_suffix(1);
                std::string_view next;
                if (TrimRight(rest).empty() || TrimRight(rest).back() != ',')
                    return std::nullopt;
                joined += rest; // before the next line, which may move this one
                if (!lines.Next(next))
                    return std::nullopt;
                rest = TrimRight(next);
            }
            joined += rest;
            if (!ParseHexBytes(joined, data))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        Hive::SetValue(*current, name, type, std::move(data));
    }
    return hive;
}

bool Serialize(const Hive& hive, const std::function<bool(std::string_view)>& sink) {
    Writer out(sink);
    out.Put(kHeader);
    out.Put('\n');
    for (const auto& key : hive.Keys()) {
        out.Put("\n[");
        out.Put(key.path);
        out.Put("]\n");
        for (const auto& value : key.values)
            AppendValue(out, value);
    }
    return out.Flush();
}

std::string Serialize(const Hive& hive) {
    std::string text;
    Serialize(hive, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

} // namespace os::hive

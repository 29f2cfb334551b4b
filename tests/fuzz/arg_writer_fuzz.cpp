// The argument writer driven by any bytes: each byte pair picks a call and
// its operands, and a string value takes the bytes that follow. Every
// argument that is kept is written as lines of its own that start with its
// name; with no line break in a value, one line each.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "args/arglist.h"
#include "fuzz/fuzz_check.h"

namespace {

// None of these names holds a line break, and the line count at the end relies on that.
const char* const kNames[] = {"-iwad", "-file", "-skill", "-nomonsters", "-warp", "-config"};

// Hands out the input front to back. Once it is used up, operands read as zero or empty text, so a
// cut-off input still makes whole calls.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_at >= m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string Text() {
        // At most 47 characters: a length byte of 50 asks for 2.
        const std::size_t length = Byte() % 48;
        std::string text;
        while (text.size() < length && !Done())
            text += static_cast<char>(Byte());
        return text;
    }
    int Number() {
        // Unsigned, so a high first byte can be shifted to the top without signed overflow: FF FF
        // FF FE gives -2.
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n = (n << 8) | Byte();
        return static_cast<int>(n);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    CArgList args;
    bool lineBreak = false;
    // Each turn takes at least one byte, so the loop ends. The cap counts only arguments that were
    // kept.
    while (!in.Done() && args.m_args.size() < 64) {
        const std::uint8_t op = in.Byte();
        const char* name = kNames[in.Byte() % std::size(kNames)];
        // The low two bits pick the call, the next two are the switch's flags: 12 is AddSwitch
        // with both on.
        switch (op % 4) {
        case 0:
            args.AddSwitch(name, op & 4, op & 8);
            break;
        case 1:
            args.AddInt(name, in.Number(), in.Number());
            break;
        case 2:
        case 3: {
            const std::string value = in.Text();
            const std::string fallback = in.Text();
            // Shows afterwards whether the argument was kept; a line break in a dropped value does
            // not matter.
            const std::size_t before = args.m_args.size();
            if (op % 4 == 2)
                args.AddString(name, CString(value), fallback.c_str());
            else
                args.AddIndexedString(name, in.Byte(), CString(value), fallback.c_str());
            if (args.m_args.size() != before)
                lineBreak = lineBreak || value.find_first_of("\r\n") != std::string::npos;
            break;
        }
        }
    }
    std::ostringstream out;
    args.WriteAll(out);
    const std::string text = out.str();
    CVF_FUZZ_CHECK(args.m_args.empty() == text.empty());
    CVF_FUZZ_CHECK(text.empty() || text.back() == '\n');
    if (lineBreak)
        return 0;
    std::istringstream lines(text);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // Checked before the index is used, so a surplus line fails here instead of reading past
        // the end.
        CVF_FUZZ_CHECK(count < args.m_args.size());
        const std::string name = args.m_args[count]->m_pszName;
        CVF_FUZZ_CHECK(line.compare(0, name.size(), name) == 0);
        // Without this, "-filex" would pass as "-file".
        CVF_FUZZ_CHECK(line.size() == name.size() || line[name.size()] == ' ');
    }
    // The loop alone would not notice lines missing at the end.
    CVF_FUZZ_CHECK(count == args.m_args.size());
    return 0;
}

// Compiles res/strings.tsv (id TAB text, C escapes) into a sorted table. Fails the build on a malformed
// line, a duplicate id or an escape the C++ compiler would read differently.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool ValidEscapes(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') return false;
        if (text[i] != '\\') continue;
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case '\\':
            case '"':
            case 'n':
            case 'r':
            case 't': break;
            case 'x':
                // Two hex digits exactly; the next character must not extend the escape.
                if (i + 2 >= text.size()) return false;
                if (!isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                    !isxdigit(static_cast<unsigned char>(text[i + 2])))
                    return false;
                i += 2;
                break;
            default: return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_strings strings.tsv out.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::vector<std::pair<unsigned long, std::string>> rows;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        char* end = nullptr;
        unsigned long id = tab == std::string::npos ? 0 : std::strtoul(line.c_str(), &end, 10);
        if (tab == std::string::npos || end != line.c_str() + tab || id == 0 || id > 65535) {
            std::cerr << argv[1] << ":" << lineNo << ": expected <id>TAB<text>\n";
            return 1;
        }
        std::string text = line.substr(tab + 1);
        if (!ValidEscapes(text)) {
            std::cerr << argv[1] << ":" << lineNo << ": bad escape or unescaped quote\n";
            return 1;
        }
        rows.emplace_back(id, text);
    }
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].first == rows[i - 1].first) {
            std::cerr << argv[1] << ": duplicate id " << rows[i].first << "\n";
            return 1;
        }
    }
    std::ostringstream out;
    out << "// Generated from res/strings.tsv. Do not edit.\n"
           "#include \"res/StringTable.h\"\n\nnamespace tp {\nnamespace {\n"
           "struct Row { unsigned id; std::string_view text; };\n"
           "constexpr Row kRows[] = {\n";
    for (auto& [id, text] : rows) {
        // Split after each \x escape so a following hex digit is not taken into it.
        std::string literal;
        for (size_t i = 0; i < text.size(); ++i) {
            literal += text[i];
            if (text[i] == '\\' && i + 1 < text.size()) {
                literal += text[++i];
                if (text[i] == 'x') {
                    literal += text.substr(i + 1, 2);
                    i += 2;
                    literal += "\" \"";
                }
            }
        }
        out << "    {" << id << ", std::string_view(\"" << literal << "\")},\n";
    }
    out << "};\n}  // namespace\n\n"
           "std::optional<std::string_view> BuiltinText(unsigned id) {\n"
           "    auto it = std::lower_bound(std::begin(kRows), std::end(kRows), id,\n"
           "                               [](const Row& r, unsigned v) { return r.id < v; });\n"
           "    if (it == std::end(kRows) || it->id != id) return std::nullopt;\n"
           "    return it->text;\n}\n\n"
           "std::vector<unsigned> BuiltinTextIds() {\n"
           "    std::vector<unsigned> ids;\n"
           "    for (const Row& r : kRows) ids.push_back(r.id);\n"
           "    return ids;\n}\n\n}  // namespace tp\n";
    std::string generated = out.str();
    // Leave an unchanged file alone so dependants do not rebuild.
    std::ifstream old(argv[2], std::ios::binary);
    std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (previous == generated) return 0;
    std::ofstream o(argv[2], std::ios::binary);
    o << generated;
    return o ? 0 : 1;
}

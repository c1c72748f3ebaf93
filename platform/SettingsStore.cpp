/*
 * Keeps a tree of named keys holding typed values (dword, string, binary) in memory and stores it
 * as one text file: a header line, a "[a\b]" line for each key, then "name"=value lines. Key paths
 * are split on backslashes and every lookup walks the tree one part at a time, comparing names
 * with SameName. Load parses the file into a fresh tree, moving a bad file aside under a
 * timestamped name and starting empty. Setters create missing keys and set dirty_, and Commit
 * writes the serialized tree through WriteFileAtomically and clears dirty_ only when that
 * succeeds.
 */
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "base/Ascii.h"
#include "platform/Utf8.h"

namespace tp {

// Each node owns its children through unique_ptr; values stay in insertion order while subkeys
// stay sorted, which fixes the order Serialize writes them in.
struct SettingsStore::Key {
    std::string name;
    std::vector<SettingsValue> values;
    std::vector<std::unique_ptr<Key>> subkeys;  // sorted by CompareNames

    // A linear scan with SameName rather than a binary search over the sorted list.
    Key* Child(std::string_view n) const {
        for (auto& k : subkeys)
            if (SameName(k->name, n)) return k.get();
        return nullptr;
    }
    Key* AddChild(std::string_view n) {
        // Returning an existing child means no name occurs twice among siblings.
        if (Key* k = Child(n)) return k;
        // Inserts at the lower bound so the subkeys stay in CompareNames order.
        auto pos = std::lower_bound(
            subkeys.begin(), subkeys.end(), n,
            [](const std::unique_ptr<Key>& k, std::string_view v) { return CompareNames(k->name, v) < 0; });
        auto key = std::make_unique<Key>();
        key->name = std::string(n);
        return subkeys.insert(pos, std::move(key))->get();
    }
};

namespace {

// Parse demands this exact text as the first line.
constexpr std::string_view kHeader = "; twinpane settings 1";

// Empty parts are dropped, so "\Panels\\Left\" gives "Panels" and "Left", and an empty path means
// the root.
std::vector<std::string_view> SplitKey(std::string_view key) {
    std::vector<std::string_view> parts;
    while (!key.empty()) {
        auto p = key.find('\\');
        std::string_view part = key.substr(0, p);
        if (!part.empty()) parts.push_back(part);
        if (p == std::string_view::npos) break;
        key.remove_prefix(p + 1);
    }
    return parts;
}

void AppendEscaped(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // A byte of 0x80 or more that starts a sequence Utf8SequenceLength accepts is copied
        // whole; a stray byte gives 0 and is escaped below.
        size_t seq = c >= 0x80 ? Utf8SequenceLength(s.substr(i)) : 1;
        if (c >= 0x80 && seq > 0) {  // valid UTF-8 goes through as is
            out.append(s.substr(i, seq));
            i += seq;
            continue;
        }
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // 0x01 becomes "\x01", 0x7f becomes "\x7f", and a stray 0xff becomes "\xff", which
                // ParseQuoted turns back into the same byte.
                if (c < 0x20 || c >= 0x7f) {  // control bytes and bytes that are not UTF-8 survive as \xHH
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
}

// Parses a quoted string at the start of `s`; leaves `s` after the closing quote.
bool ParseQuoted(std::string_view& s, std::string& out) {
    if (s.empty() || s[0] != '"') return false;
    out.clear();
    size_t i = 1;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return true;
        }
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        // A backslash as the last character cannot start an escape, so the string fails.
        if (i + 1 >= s.size()) return false;
        char e = s[i + 1];
        i += 2;
        switch (e) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // Exactly two hex digits are needed: "\x41" gives 4 * 16 + 1 = 65, while "\x4" at
                // the end fails.
                if (i + 2 > s.size()) return false;
                int hi = HexDigitValue(s[i]), lo = HexDigitValue(s[i + 1]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    // No closing quote was found.
    return false;
}

// A quoted name, "=", then a quoted string, "dword:" with 8 hex digits, or "hex:" with
// comma-separated byte pairs; anything after a string's closing quote makes the line fail.
bool ParseValueLine(std::string_view line, SettingsValue& v) {
    if (!ParseQuoted(line, v.name)) return false;
    if (line.empty() || line[0] != '=') return false;
    line.remove_prefix(1);
    if (!line.empty() && line[0] == '"') {
        v.type = ValueType::String;
        return ParseQuoted(line, v.text) && line.empty();
    }
    if (line.starts_with("dword:")) {
        line.remove_prefix(6);
        // Exactly 8 digits: "dword:0000001f" gives 31, while "dword:1f" fails.
        if (line.size() != 8) return false;
        uint32_t n = 0;
        for (char c : line) {
            int d = HexDigitValue(c);
            if (d < 0) return false;
            n = n * 16 + static_cast<uint32_t>(d);
        }
        v.type = ValueType::Dword;
        v.dword = n;
        return true;
    }
    if (line.starts_with("hex:")) {
        // "hex:" with nothing after it is an empty binary value; "hex:0a,ff" gives 10 and 255, and
        // a trailing comma or a lone digit fails.
        line.remove_prefix(4);
        v.type = ValueType::Binary;
        v.bytes.clear();
        while (!line.empty()) {
            if (line.size() < 2) return false;
            int hi = HexDigitValue(line[0]), lo = HexDigitValue(line[1]);
            if (hi < 0 || lo < 0) return false;
            v.bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
            line.remove_prefix(2);
            if (line.empty()) break;
            if (line[0] != ',' || line.size() == 1) return false;
            line.remove_prefix(1);
        }
        return true;
    }
    return false;
}

// Writes the key's section line, its values, then each subkey depth-first, so every value line
// follows the section line of its own key.
void SerializeKey(const SettingsStore::Key& k, const std::string& path, std::string& out) {
    static const char* hex = "0123456789abcdef";
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& v : k.values) {
        out += '"';
        AppendEscaped(out, v.name);
        out += "\"=";
        switch (v.type) {
            case ValueType::Dword: {
                char buf[16];
                // Always 8 digits, the only width ParseValueLine accepts.
                std::snprintf(buf, sizeof buf, "dword:%08x", v.dword);
                out += buf;
                break;
            }
            case ValueType::String:
                out += '"';
                AppendEscaped(out, v.text);
                out += '"';
                break;
            case ValueType::Binary:
                out += "hex:";
                for (size_t i = 0; i < v.bytes.size(); ++i) {
                    if (i) out += ',';
                    out += hex[v.bytes[i] >> 4];
                    out += hex[v.bytes[i] & 15];
                }
                break;
        }
        out += '\n';
    }
    for (const auto& sub : k.subkeys)
        SerializeKey(*sub, path.empty() ? sub->name : path + "\\" + sub->name, out);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    // Local time to the second, used to name the set-aside file.
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

// The tree starts with an empty root; nothing is read until Load.
SettingsStore::SettingsStore(std::string filePath)
    : filePath_(std::move(filePath)), root_(std::make_unique<Key>()) {}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Clear() {
    // Marked dirty so that the next Commit writes the now empty tree.
    root_ = std::make_unique<Key>();
    dirty_ = true;
}

SettingsLoadResult SettingsStore::Load() {
    SettingsLoadResult result;
    root_ = std::make_unique<Key>();
    dirty_ = false;
    // With no file path the store is memory-only: Load leaves the default result and an empty
    // tree.
    if (filePath_.empty()) return result;
    result.backupPath = filePath_ + ".bak";
    std::string text;
    int error = 0;
    if (!ReadWholeFile(filePath_, text, error)) {
        // A missing file is not an error: the store starts empty with the default status.
        if (error == ENOENT) return result;
        result.error = error;
        result.reason = "unreadable";
    } else if (!Parse(text, &result.reason)) {
        // handled below
    } else {
        result.status = SettingsLoadResult::Status::Loaded;
        dirty_ = false;
        return result;
    }
    // Unreadable or corrupt: keep the file for the user, start from defaults.
    std::string aside = filePath_ + ".corrupt-" + TimeStamp();
    // The status is Corrupt whenever the file could be moved aside, including after a read error;
    // if the rename fails, it is Unreadable and the rename's errno replaces the read error.
    if (::rename(filePath_.c_str(), aside.c_str()) == 0) {
        result.status = SettingsLoadResult::Status::Corrupt;
        result.movedTo = aside;
    } else {
        result.status = SettingsLoadResult::Status::Unreadable;
        result.error = errno;
    }
    // Parse replaces root_ only on success, so this reset keeps the "start from defaults" promise.
    root_ = std::make_unique<Key>();
    dirty_ = false;
    return result;
}

// Builds into a fresh tree and swaps it in only at the end, so a failed parse leaves the current
// tree untouched.
bool SettingsStore::Parse(std::string_view text, std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    // The whole text is checked before any line is parsed.
    if (!IsValidUtf8(text)) return fail("the file is not UTF-8 text");
    auto fresh = std::make_unique<Key>();
    Key* current = nullptr;
    size_t lineNo = 0;
    bool sawHeader = false;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        // Lines ending in CRLF are read the same as LF lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!sawHeader) {
            // The header must be the very first line, with nothing before it, not even a blank
            // line.
            if (line != kHeader) return fail("the first line is not the settings header");
            sawHeader = true;
            continue;
        }
        if (line.empty()) continue;
        if (line.front() == '[') {
            // "[]" is accepted and selects the root, since SplitKey of an empty path yields no
            // parts.
            if (line.back() != ']') return fail("line " + std::to_string(lineNo) + " does not parse");
            current = fresh.get();
            // AddChild returns existing keys, so a section that appears twice adds to the same
            // key.
            for (auto part : SplitKey(line.substr(1, line.size() - 2))) current = current->AddChild(part);
            continue;
        }
        SettingsValue v;
        // A value line before any section line fails because `current` is still null.
        if (!current || !ParseValueLine(line, v))
            return fail("line " + std::to_string(lineNo) + " does not parse");
        auto same = std::find_if(current->values.begin(), current->values.end(),
                                 [&](const SettingsValue& o) { return SameName(o.name, v.name); });
        // A repeated name replaces the earlier value in its place instead of adding a second
        // entry.
        if (same != current->values.end())
            *same = std::move(v);
        else
            current->values.push_back(std::move(v));
    }
    // Reached only when the text was empty, because any first line is either the header or has
    // already failed.
    if (!sawHeader) return fail("the file is empty");
    root_ = std::move(fresh);
    // A successful Parse leaves the store dirty; Load clears the flag again after its own parse.
    dirty_ = true;
    return true;
}

std::string SettingsStore::Serialize() const {
    std::string out(kHeader);
    out += '\n';
    // Root values go under a "[]" section. They are copied into a key with no subkeys so that the
    // root's subkeys are not written twice, once here with wrong paths.
    if (!root_->values.empty()) {
        Key top;
        top.values = root_->values;
        SerializeKey(top, "", out);
    }
    for (const auto& sub : root_->subkeys) SerializeKey(*sub, sub->name, out);
    return out;
}

WriteResult SettingsStore::Commit() {
    // Without a path nothing is written and the store counts as saved.
    if (filePath_.empty()) {
        dirty_ = false;
        return {};
    }
    WriteResult r = WriteFileAtomically(filePath_, Serialize(), true);
    // dirty_ stays set after a failed write, so a later Commit tries again.
    if (r.ok) dirty_ = false;
    return r;
}

bool SettingsStore::KeyExists(std::string_view key) const {
    const Key* k = root_.get();
    // Every part must exist; an empty path means the root, which always exists.
    for (auto part : SplitKey(key))
        if (!(k = k->Child(part))) return false;
    return true;
}

void SettingsStore::CreateKey(std::string_view key) {
    Key* k = root_.get();
    // Marks dirty even when every part already existed.
    for (auto part : SplitKey(key)) k = k->AddChild(part);
    dirty_ = true;
}

const SettingsValue* SettingsStore::Find(std::string_view key, std::string_view name) const {
    const Key* k = root_.get();
    for (auto part : SplitKey(key))
        if (!(k = k->Child(part))) return nullptr;
    for (const auto& v : k->values)
        if (SameName(v.name, name)) return &v;
    return nullptr;
}

// Creates any missing keys and, when needed, an untyped value that the caller fills in. The
// reference stays valid only until that key's values vector changes.
SettingsValue& SettingsStore::SlotFor(std::string_view key, std::string_view name) {
    Key* k = root_.get();
    for (auto part : SplitKey(key)) k = k->AddChild(part);
    dirty_ = true;
    for (auto& v : k->values)
        if (SameName(v.name, name)) return v;
    SettingsValue fresh;
    fresh.name = std::string(name);
    k->values.push_back(std::move(fresh));
    return k->values.back();
}

std::optional<uint32_t> SettingsStore::ReadDword(std::string_view key, std::string_view name) const {
    const SettingsValue* v = Find(key, name);
    // A value of another type counts as absent, so GetDword returns `def` for a name that holds a
    // string.
    if (!v || v->type != ValueType::Dword) return std::nullopt;
    return v->dword;
}

std::optional<std::string> SettingsStore::ReadString(std::string_view key, std::string_view name) const {
    const SettingsValue* v = Find(key, name);
    if (!v || v->type != ValueType::String) return std::nullopt;
    return v->text;
}

std::optional<std::vector<uint8_t>> SettingsStore::ReadBinary(std::string_view key,
                                                              std::string_view name) const {
    const SettingsValue* v = Find(key, name);
    if (!v || v->type != ValueType::Binary) return std::nullopt;
    return v->bytes;
}

uint32_t SettingsStore::GetDword(std::string_view key, std::string_view name, uint32_t def) const {
    return ReadDword(key, name).value_or(def);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view name,
                                     std::string_view def) const {
    auto v = ReadString(key, name);
    return v ? *v : std::string(def);
}

void SettingsStore::SetDword(std::string_view key, std::string_view name, uint32_t value) {
    SettingsValue& v = SlotFor(key, name);
    v.type = ValueType::Dword;
    v.dword = value;
    // The other payloads are cleared so that no stale data stays with the value.
    v.text.clear();
    v.bytes.clear();
}

void SettingsStore::SetString(std::string_view key, std::string_view name, std::string_view value) {
    SettingsValue& v = SlotFor(key, name);
    v.type = ValueType::String;
    v.text = std::string(value);
    v.bytes.clear();
}

void SettingsStore::SetBinary(std::string_view key, std::string_view name, std::vector<uint8_t> value) {
    SettingsValue& v = SlotFor(key, name);
    v.type = ValueType::Binary;
    v.bytes = std::move(value);
    v.text.clear();
}

// An unknown key gives an empty list; names come back in CompareNames order.
std::vector<std::string> SettingsStore::Subkeys(std::string_view key) const {
    std::vector<std::string> names;
    const Key* k = root_.get();
    for (auto part : SplitKey(key))
        if (!(k = k->Child(part))) return names;
    for (const auto& sub : k->subkeys) names.push_back(sub->name);
    return names;
}

std::vector<SettingsValue> SettingsStore::Values(std::string_view key) const {
    const Key* k = root_.get();
    for (auto part : SplitKey(key))
        if (!(k = k->Child(part))) return {};
    // Returns a copy, so the caller can change it without touching the store.
    return k->values;
}

bool SettingsStore::DeleteValue(std::string_view key, std::string_view name) {
    Key* k = root_.get();
    for (auto part : SplitKey(key))
        if (!(k = k->Child(part))) return false;
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const SettingsValue& v) { return SameName(v.name, name); });
    // When the key or the value does not exist, false is returned and dirty_ is left as it was.
    if (it == k->values.end()) return false;
    k->values.erase(it);
    dirty_ = true;
    return true;
}

bool SettingsStore::DeleteTree(std::string_view key) {
    auto parts = SplitKey(key);
    // An empty path would mean the root, which cannot be deleted.
    if (parts.empty()) return false;
    Key* parent = root_.get();
    // Walks only to the parent of the last part, which is then removed from that parent's list.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        if (!(parent = parent->Child(parts[i]))) return false;
    auto it = std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                           [&](const std::unique_ptr<Key>& k) { return SameName(k->name, parts.back()); });
    if (it == parent->subkeys.end()) return false;
    // Erasing the unique_ptr frees the whole subtree, and the remaining subkeys stay in sorted
    // order.
    parent->subkeys.erase(it);
    dirty_ = true;
    return true;
}

}  // namespace tp

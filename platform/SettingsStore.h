#pragma once
// The program's settings: a tree of keys holding typed values, with the registry's rules (names match
// ASCII case-insensitively and keep their case, values enumerate in stored order, subkeys alphabetically),
// kept in memory and committed atomically to a small text file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"

namespace tp {

enum class ValueType { Dword, String, Binary };

struct SettingsValue {
    std::string name;
    ValueType type = ValueType::Dword;
    uint32_t dword = 0;
    std::string text;            // String values
    std::vector<uint8_t> bytes;  // Binary values
};

struct SettingsLoadResult {
    enum class Status { Loaded, Missing, Corrupt, Unreadable } status = Status::Missing;
    std::string movedTo;     // where a corrupt file was moved
    std::string backupPath;  // the backup the user may restore from
    std::string reason;      // what was wrong, for the log
    int error = 0;
};

class SettingsStore {
public:
    // `filePath` empty: a store that lives only in memory (the test stand-in).
    explicit SettingsStore(std::string filePath = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::string& FilePath() const { return filePath_; }

    // Reads the file, replacing what is held. A missing file is a first start; a corrupt one is moved
    // aside and the store starts empty.
    SettingsLoadResult Load();
    // Parses settings text into the store; false (store unchanged) when it does not parse.
    bool Parse(std::string_view text, std::string* reason = nullptr);
    std::string Serialize() const;
    // Writes the whole store atomically; the previous file survives any failure byte for byte.
    WriteResult Commit();
    bool IsDirty() const { return dirty_; }

    bool KeyExists(std::string_view key) const;
    void CreateKey(std::string_view key);

    std::optional<uint32_t> ReadDword(std::string_view key, std::string_view name) const;
    std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
    std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) const;
    // A missing value or one of another type gives the default, as the profile calls do.
    uint32_t GetDword(std::string_view key, std::string_view name, uint32_t def) const;
    std::string GetString(std::string_view key, std::string_view name, std::string_view def) const;

    void SetDword(std::string_view key, std::string_view name, uint32_t value);
    void SetString(std::string_view key, std::string_view name, std::string_view value);
    void SetBinary(std::string_view key, std::string_view name, std::vector<uint8_t> value);

    std::vector<std::string> Subkeys(std::string_view key) const;
    std::vector<SettingsValue> Values(std::string_view key) const;
    bool DeleteValue(std::string_view key, std::string_view name);
    bool DeleteTree(std::string_view key);
    void Clear();

    struct Key;

private:
    SettingsValue& SlotFor(std::string_view key, std::string_view name);
    const SettingsValue* Find(std::string_view key, std::string_view name) const;

    std::string filePath_;
    std::unique_ptr<Key> root_;
    bool dirty_ = false;
};

}  // namespace tp

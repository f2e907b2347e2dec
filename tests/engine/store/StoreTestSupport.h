#pragma once

#include <gtest/gtest.h>

#include "TempFolder.h"

#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace StoreTest
{
// A fresh folder under the system temp folder, removed with everything in it.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-store-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Path = made;
    }
    ~TempDir()
    {
        std::error_code error;
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(m_Path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& i_Name) const { return m_Path / i_Name; }

private:
    std::filesystem::path m_Path;
};

using ::Testing::ReadBytes;
using ::Testing::WriteBytes;

// Files in a folder other than the store's own live files.
inline std::vector<std::string> ListNames(const std::filesystem::path& i_Dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(i_Dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A second, plain connection, for looking at or forging a file while the store is closed.
class RawDb
{
public:
    explicit RawDb(const std::filesystem::path& i_Path)
    {
        if (sqlite3_open(i_Path.c_str(), &m_Db) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << i_Path << ": " << sqlite3_errmsg(m_Db);
    }
    ~RawDb() { sqlite3_close(m_Db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Leaves the write-ahead log beside the file at close, as a killed process would.
    void KeepLogOnClose() { sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    void Exec(const std::string& i_Sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_Db, i_Sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << i_Sql << ": " << (message ? message : "?");
        sqlite3_free(message);
    }

    // The first column of the first row, or SQLite's message when the statement fails: for files that
    // are expected to be damaged.
    std::string FirstOrError(const std::string& i_Sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        int rc = sqlite3_prepare_v2(m_Db, i_Sql.c_str(), -1, &statement, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "";
        }
        else
            result = sqlite3_errmsg(m_Db);
        sqlite3_finalize(statement);
        return result;
    }

    // First column of every row, as text.
    std::vector<std::string> Column(const std::string& i_Sql)
    {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_Db, i_Sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            ADD_FAILURE() << i_Sql << ": " << sqlite3_errmsg(m_Db);
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows.emplace_back(
                text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0))) : "");
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_Db = nullptr;
};

// The exact table the store has always created, spelled out here rather than taken from the store so
// that a change to the store's own text shows up as a file of today that no longer opens.
constexpr const char* k_StoreTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','string')), value NOT NULL)";

inline std::string KeyOf(int i_Index)
{
    return "key" + std::to_string(i_Index);
}

inline std::string ValueOf(int i_Index, size_t i_Size = 40)
{
    std::string value = "value " + std::to_string(i_Index) + " ";
    value.resize(std::max(i_Size, value.size()), 'v');
    return value;
}

// A store written by the store itself and closed, so that everything is in the main file.
inline void WriteStore(const std::filesystem::path& i_Dir, int i_Count, size_t i_ValueSize = 40)
{
    Engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(i_Dir)) << store.LastError();
    for (int i = 0; i < i_Count; ++i)
        ASSERT_TRUE(store.SetString(KeyOf(i), ValueOf(i, i_ValueSize)));
}

// The copies of bad files moved aside in a folder (not their logs or journals).
inline std::vector<std::string> AsideCopies(const std::filesystem::path& i_Dir)
{
    std::vector<std::string> names;
    for (const std::string& name : ListNames(i_Dir))
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-journal"))
            names.push_back(name);
    return names;
}

// Records what reaches the default logger while it lives.
class LogCapture
{
public:
    struct Line
    {
        spdlog::level::level_enum Level;
        std::string Text;
    };

    LogCapture() : m_Previous(spdlog::default_logger()), m_Sink(std::make_shared<Sink>())
    {
        auto logger = std::make_shared<spdlog::logger>("capture", m_Sink);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines(spdlog::level::level_enum i_Level) const
    {
        std::vector<Line> lines;
        for (const Line& line : m_Sink->m_Lines)
            if (line.Level == i_Level)
                lines.push_back(line);
        return lines;
    }

private:
    class Sink : public spdlog::sinks::base_sink<std::mutex>
    {
    public:
        std::vector<Line> m_Lines;

    protected:
        void sink_it_(const spdlog::details::log_msg& i_Message) override
        {
            m_Lines.push_back(
                {i_Message.level, std::string(i_Message.payload.begin(), i_Message.payload.end())});
        }
        void flush_() override {}
    };

    std::shared_ptr<spdlog::logger> m_Previous;
    std::shared_ptr<Sink> m_Sink;
};
} // namespace StoreTest

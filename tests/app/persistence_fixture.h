#pragma once

#include "app/AppGlobals.h"
#include "app/support/AppGlobalsFixture.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The users database of the current version, with one config row, the player's profile and the
// statistics the shipped database holds.
inline const char* const kUsersSchema =
    "CREATE TABLE config(music INTEGER, sound INTEGER, theme INTEGER, tutorial_hint INTEGER DEFAULT 1,"
    " tutorial_undo INTEGER DEFAULT 1, theme_count INTEGER DEFAULT 3);"
    "CREATE TABLE profiles(pk INTEGER PRIMARY KEY, name TEXT, mode INTEGER, pack1 INTEGER, puzzle1 INTEGER,"
    " pack2 INTEGER, puzzle2 INTEGER, hintpoint INTEGER);"
    "CREATE TABLE statistics(name TEXT, value REAL);";

// A writable directory and a database directory the fake host names, both in one temporary folder,
// with helpers to make the databases, read their rows back through a connection of their own, and
// look at the files the game writes.
class PersistenceFixture : public AppGlobalsFixture {
protected:
    void SetUp() override
    {
        AppGlobalsFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::shared();
        previousWritablePath_ = files.getWritablePath();
        previousSheetFolder_ = AppGlobals::sharedAppGlobals()->getpriteSheetFolder();
        files.setWritablePath(writable.path());
        std::filesystem::create_directories(databaseDirectory());
        host.databasePath = databaseDirectory();
    }

    void TearDown() override
    {
        engine::FileUtils::shared().setWritablePath(previousWritablePath_);
        AppGlobals::sharedAppGlobals()->setSpriteSheetFolder(previousSheetFolder_);
        AppGlobalsFixture::TearDown();
    }

    std::string databaseDirectory() const { return data.path() + "/db/"; }
    std::string usersPath() const { return databaseDirectory() + "users.db"; }
    std::string puzzlesPath() const { return databaseDirectory() + "puzzles.db"; }

    // Makes users.db (and puzzles.db, when given) from SQL and opens both on `globals`.
    void openDatabases(const std::string& usersSql, const std::string& puzzlesSql = "CREATE TABLE packs(pack INTEGER);")
    {
        makeDatabase(usersPath(), usersSql);
        makeDatabase(puzzlesPath(), puzzlesSql);
        globals->initializeDatabase();
    }

    // Every row of a query, each column as text ("NULL" for a null), through a connection of its own.
    static testing_support::SqlRows rows(const std::string& path, const std::string& sql)
    {
        return testing_support::queryRows(path, sql);
    }

    testing_support::SqlRows usersRows(const std::string& sql) const { return rows(usersPath(), sql); }

    // Writes raw bytes to a file of the writable directory and returns its path.
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        return writable.write(name, std::string(bytes.begin(), bytes.end()));
    }

    std::vector<uint8_t> readFile(const std::string& name) const
    {
        std::ifstream in(writable.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(writable.file(name)); }

    // Both sheets of `theme` among the resources, each without a picture, in the folder the
    // configuration looks in ("sheets/hd"): enough for it to keep the theme, which it reads as 0
    // when its sheets are missing.
    void provideThemeSheets(int theme) const
    {
        AppGlobals::sharedAppGlobals()->setSpriteSheetFolder("sheets/hd");
        for (int sheet : {0, 1}) {
            char name[48];
            std::snprintf(name, sizeof name, "sheets/hd/theme%02d-%d.plist", theme + 1, sheet);
            resources.write(name, "<plist version=\"1.0\"><dict/></plist>");
        }
    }

    // Little-endian 32-bit words.
    static std::vector<uint8_t> words(const std::vector<uint32_t>& values)
    {
        std::vector<uint8_t> bytes;
        for (uint32_t value : values)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
        return bytes;
    }

    TempDirectory writable;
    TempDirectory data;

private:
    std::string previousWritablePath_;
    std::string previousSheetFolder_;
};

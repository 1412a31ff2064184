#include "shell/findgames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

// The game folder below a Steam library, as the store installs the game.
const std::string steam_game =
    edition::is_tftd ? "steamapps/common/X-COM Terror from the Deep/TFD" : "steamapps/common/XCom UFO Defense/XCOM";
const std::string gog_install = edition::is_tftd ? "X-COM Terror from the Deep" : "X-COM UFO Defense";
const std::string other_gog_install = edition::is_tftd ? "X-COM UFO Defense" : "X-COM Terror from the Deep";

void write(const std::string &path, const std::string &data)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

// A slot directory of folder whose SOLDIER.DAT has the given size.
void slot(const std::string &folder, const std::string &name, long soldier_size = edition::soldier_dat_size,
          const char *saveinfo = "SAVEINFO.DAT", const char *soldier = "SOLDIER.DAT")
{
    if (saveinfo)
        write(folder + "/" + name + "/" + saveinfo, std::string(40, '\0'));
    write(folder + "/" + name + "/" + soldier, std::string(static_cast<size_t>(soldier_size), '\0'));
}

std::vector<std::string> paths(const std::vector<game_folder> &found)
{
    std::vector<std::string> out;
    for (const game_folder &f : found)
        out.push_back(f.path);
    return out;
}

TEST(find_games, slots_count_in_any_case_with_this_editions_soldiers)
{
    fixture::temp_dir tmp;
    std::string folder = tmp.path + "/game";
    slot(folder, "game_2", edition::soldier_dat_size, "saveinfo.dat", "soldier.dat");
    slot(folder, "Game_3", edition::soldier_dat_size, "SaveInfo.Dat", "Soldier.DAT");
    slot(folder, "GAME_4", edition::other_soldier_dat_size);
    slot(folder, "GAME_5", edition::soldier_dat_size - 1);
    slot(folder, "GAME_6", edition::soldier_dat_size, nullptr);  // no header
    slot(folder, "GAME_10");
    slot(folder, "GAME_11");  // not a slot of the game
    slot(folder, "GAME_01");
    write(folder + "/GAME_7", "a file, not a slot");
    std::string first;
    EXPECT_EQ(count_saved_games(folder, &first), 3);
    EXPECT_EQ(first, "game_2");
    EXPECT_EQ(count_saved_games(folder + "/game_2", nullptr), 0);
    EXPECT_EQ(count_saved_games(tmp.path + "/none", nullptr), 0);
}

TEST(find_games, steam_library_lists)
{
    struct {
        const char *what, *vdf;
        std::vector<std::string> want;
    } cases[] = {
        {"sections with paths and the games installed",
         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/p/.local/share/Steam\"\n"
         "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"7760\"\t\t\"12345\"\n\t\t}\n\t}\n"
         "\t\"1\"\n\t{\n\t\t\"PATH\"\t\t\"/mnt/big disk/SteamLibrary/\"\n\t}\n}\n",
         {"/home/p/.local/share/Steam", "/mnt/big disk/SteamLibrary"}},
        {"the older form",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
         "\t\"ContentStatsID\"\t\t\"-42\"\n\t\"1\"\t\t\"/games/Steam Two\"\n}\n",
         {"/games/Steam Two"}},
        {"escapes and comments",
         "// \"path\" \"/not/this\"\n\"path\" \"/a\\\\b \\\"quoted\\\"\"\n",
         {"/a\\b \"quoted\""}},
        {"no paths", "\"libraryfolders\" { \"contentstatsid\" \"1\" \"path\" \"C:\\\\Steam\" }", {}},
        {"cut short", "\"libraryfolders\" { \"0\" { \"path\" \"/un", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(steam_libraries(c.vdf), c.want) << c.what;
}

TEST(find_games, dosbox_mount_lines)
{
    const std::string home = "/home/p/";
    const char *conf = "[sdl]\n"
                       "fullscreen=false\n"
                       "[autoexec]\n"
                       "# mount c /commented/out\n"
                       "mount c /dos\n"
                       "@MOUNT D \"/home/p/dos games/\" -t cdrom -label GAMES\n"
                       "mount -t dir e ~/retro\n"
                       "mount f ~\n"
                       "mount g relative/dir\n"
                       "mount -u c\n"
                       "imgmount h /images/ufo.iso -t iso\n"
                       "mount i\n"
                       "  mount j /last -freesize 1000\r\n"
                       "c:\n";
    std::vector<std::string> want = {"/dos", "/home/p/dos games", "/home/p/retro", "/home/p", "/last"};
    EXPECT_EQ(dosbox_mounts(conf, home), want);
    // Without a home directory "~" names nothing.
    EXPECT_EQ(dosbox_mounts("mount c ~/retro\n", ""), std::vector<std::string>{});
}

// A home with the game where each release keeps it, and folders that
// look like it but are not.
class fake_home : public ::testing::Test {
protected:
    fixture::temp_dir tmp;
    std::string home = tmp.path + "/home/";
    std::string config = tmp.path + "/xdg/";

    std::vector<game_folder> found() const { return find_game_folders(home, config); }
};

TEST_F(fake_home, every_place_in_order_each_folder_once)
{
    // The main Steam library, also reached through ~/.steam/steam, with the
    // folder names in another case.
    std::string steam = home + ".local/share/Steam";
    std::string upper = steam_game;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    slot(steam + "/" + upper, "GAME_1");
    fs::create_directories(home + ".steam");
    fs::create_symlink(steam, home + ".steam/steam");
    // A second library on another disk, listed by the main one; the list
    // names the main library too.
    std::string second = tmp.path + "/big disk/Steam Library";
    slot(second + "/" + steam_game, "GAME_2");
    slot(second + "/" + steam_game, "GAME_3");
    write(steam + "/STEAMAPPS/libraryfolders.vdf",
          "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam +
              "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + second + "\"\n\t}\n}\n");
    // The Flatpak build of Steam.
    std::string flatpak = home + ".var/app/com.valvesoftware.Steam/.local/share/Steam";
    slot(flatpak + "/" + steam_game, "game_4");
    // GOG: the install folder, and the other game's beside it (its name
    // alone keeps it out).
    slot(home + "GOG Games/" + gog_install, "GAME_1");
    slot(home + "GOG Games/" + other_gog_install, "GAME_1");
    // DOSBox: a mounted drive with the game one level down, a mount of the
    // Steam folder again, and one of a folder without the game.
    std::string drive = tmp.path + "/dos games";
    slot(drive + "/Game Saves", "GAME_7");
    slot(drive + "/Other Edition", "GAME_1", edition::other_soldier_dat_size);
    write(config + "dosbox/dosbox-staging.conf", "[autoexec]\nmount c \"" + drive + "\"\nc:\n");
    write(home + ".dosbox/dosbox-0.74-3.conf", "[autoexec]\nmount c \"" + steam + "/" + upper + "\"\n");
    write(home + ".dosbox/notes.conf", "mount c \"" + tmp.path + "\"\n");  // not DOSBox's

    std::vector<std::string> want = {
        home + ".steam/steam/" + upper,
        flatpak + "/" + steam_game,
        second + "/" + steam_game,
        home + "GOG Games/" + gog_install,
        drive + "/Game Saves",
    };
    std::vector<game_folder> f = found();
    EXPECT_EQ(paths(f), want);
    ASSERT_EQ(f.size(), want.size());
    EXPECT_EQ(f[2].saved_games, 2);
    EXPECT_EQ(f[2].first_slot, "GAME_2");
    EXPECT_EQ(f[1].first_slot, "game_4");
    EXPECT_EQ(f[4].saved_games, 1);
}

TEST_F(fake_home, libraries_listed_in_either_place_of_the_steam_client)
{
    // Newer clients list their libraries in config/, older ones in steamapps/.
    std::string steam = home + ".local/share/Steam";
    fs::create_directories(steam);
    std::string newer = tmp.path + "/newer library", older = tmp.path + "/older library";
    slot(newer + "/" + steam_game, "GAME_1");
    slot(older + "/" + steam_game, "GAME_1");
    write(steam + "/config/libraryfolders.vdf",
          "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + newer + "\"\n\t}\n}\n");
    write(steam + "/steamapps/libraryfolders.vdf",
          "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + older +
              "\"\n\t}\n\t\"2\"\n\t{\n\t\t\"path\"\t\t\"" + newer + "\"\n\t}\n}\n");
    std::vector<std::string> want = {newer + "/" + steam_game, older + "/" + steam_game};
    EXPECT_EQ(paths(found()), want);
}

TEST_F(fake_home, the_other_games_folders_are_found_when_asked)
{
    const std::string other_steam = edition::other_steam_game_dir;
    std::string steam = home + ".local/share/Steam";
    slot(steam + "/" + other_steam, "GAME_2", edition::other_soldier_dat_size);
    slot(home + "GOG Games/" + other_gog_install, "GAME_1", edition::other_soldier_dat_size);
    // This game's folder, and one named as the other's but holding this game.
    slot(steam + "/" + steam_game, "GAME_1");
    slot(home + "GOG Games/" + other_gog_install + " copy", "GAME_1");
    std::vector<std::string> want = {steam + "/" + other_steam, home + "GOG Games/" + other_gog_install};
    std::vector<game_folder> f = find_game_folders(home, config, other_game);
    EXPECT_EQ(paths(f), want);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].first_slot, "GAME_2");
    EXPECT_EQ(paths(found()), std::vector<std::string>{steam + "/" + steam_game});
}

TEST_F(fake_home, nothing_to_find)
{
    EXPECT_TRUE(found().empty());
    // Folders where the game is kept, but without a saved game of it.
    fs::create_directories(home + ".local/share/Steam/" + steam_game + "/GAME_1");
    slot(home + "GOG Games/" + gog_install, "GAME_1", edition::soldier_dat_size, nullptr);
    write(home + ".dosbox/dosbox.conf", "mount c /nonexistent\nmount d \"" + home + "\"\n");
    EXPECT_TRUE(found().empty());
    EXPECT_TRUE(find_game_folders("", "").empty());
}

}  // namespace

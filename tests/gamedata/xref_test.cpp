/*
 * Checks how the references that soldiers carry are turned into bases and ships. Each test writes
 * small base, craft and soldier files and sometimes LOC.DAT, loads them and queries the lookup
 * functions. With a LOC.DAT that agrees with the other files, a reference is the position of a
 * record there and the result is exact. Otherwise the references of living soldiers are sorted and
 * matched to bases and transports in record order, which can leave some unresolved.
 */
#include "gamedata/xref.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editions/edition.h"
#include "gamedata/game_dir.h"

namespace {

// A rank of -1 marks a dead soldier, since write_soldiers names every listed one. A craft_ref of
// -1 means aboard no ship.
struct soldier_spec {
    int rank, base_ref, craft_ref;
};
using loc_spec = std::vector<std::pair<int, int>>;  // (object type, record) per LOC record

class xref_test : public game_dir_test {
protected:
    // An empty string leaves its slot zeroed, which makes a gap between bases. There must be no
    // more names than base_records.
    void write_bases(const std::vector<std::string> &names)
    {
        base_rec b[base_records];
        std::memset(b, 0, sizeof b);
        for (size_t i = 0; i < names.size(); i++)
            if (!names[i].empty())
                b[i].set_name(names[i]);
        write("BASE.DAT", image_of(b));
    }
    // Slots beyond the list become free. Zeroing alone would not do, because type 0 is a
    // transport.
    void write_ships(const std::vector<int> &types)
    {
        craft_rec c[craft_records];
        std::memset(c, 0, sizeof c);
        for (int i = 0; i < craft_records; i++)
            c[i].set_craft_type(size_t(i) < types.size() ? types[size_t(i)] : craft_none);
        write("CRAFT.DAT", image_of(c));
    }
    void write_soldiers(const std::vector<soldier_spec> &specs)
    {
        soldier_rec s[soldier_records];
        std::memset(s, 0, sizeof s);
        // Slots not listed keep rank -1 and an empty name and so count as unused, not as dead.
        for (int i = 0; i < soldier_records; i++) {
            s[i].set_rank(-1);
            s[i].set_base_ref(-1);
            s[i].set_craft_ref(-1);
        }
        for (size_t i = 0; i < specs.size(); i++) {
            s[i].set_rank(specs[i].rank);
            s[i].set_base_ref(specs[i].base_ref);
            s[i].set_craft_ref(specs[i].craft_ref);
            s[i].set_name("Soldier " + std::to_string(i));
        }
        write("SOLDIER.DAT", image_of(s));
    }
    // Records not listed get type 0, and the remaining bytes are random, so a lookup that depended
    // on them would fail. Another size makes a file of the wrong length; the loop condition keeps
    // both bytes of a record inside it.
    void write_loc(const loc_spec &records, size_t size = loc_dat_size)
    {
        bytes_t img = random_bytes(size, 77);
        for (int r = 0; r < loc_records && size_t(r) * loc_rec_size + 1 < size; r++) {
            const auto [type, rec] = size_t(r) < records.size() ? records[size_t(r)] : std::pair{0, 0};
            img[size_t(r) * loc_rec_size] = static_cast<unsigned char>(type);
            img[size_t(r) * loc_rec_size + 1] = static_cast<unsigned char>(rec);
        }
        write("LOC.DAT", img);
    }
    // Tests rewrite files between loads, so the store has to drop the old game first or it would
    // go on using what it had read.
    void load()
    {
        fixture::unload_game(store);
        store.read_all_records();
    }
};

}  // namespace

// Without LOC.DAT the references 12, 4 and 30 sort to 4, 12 and 30 and stand for the bases at
// index 0, 1 and 2. The fourth soldier is dead, so his 99 is left out.
TEST_F(xref_test, sorted_references_stand_for_the_bases_in_record_order)
{
    write_bases({"North", "South", "East"});
    write_ships({});
    write_soldiers({{1, 12, -1}, {2, 4, -1}, {0, 30, -1}, {-1, 99, -1}});
    load();
    EXPECT_FALSE(refs_are_exact(store));
    EXPECT_EQ(store.refs.base_refs[0], 4);
    EXPECT_EQ(store.refs.base_refs[1], 12);
    EXPECT_EQ(store.refs.base_refs[2], 30);
    EXPECT_EQ(xlate_base_name(store, 4), &store.records<base_rec>()[0]);
    EXPECT_EQ(xlate_base_name(store, 30), &store.records<base_rec>()[2]);
    EXPECT_EQ(xlate_base_name(store, 99), nullptr);  // only a dead soldier carries it
    EXPECT_EQ(xlate_base_number(store, "South"), 12);
    EXPECT_EQ(xlate_base_number(store, "south"), -1);
    EXPECT_EQ(isvalid_lookup(store, 0), 1);

    // Without a soldier at the third base the table shifts.
    write_soldiers({{1, 12, -1}, {2, 4, -1}});
    load();
    // Two references for three bases fill the table from its end: 4 now means index 1 and 12 index
    // 2. Nothing shows which base lacks soldiers, so the lookup is reported as not valid.
    EXPECT_EQ(store.refs.base_refs[0], -1);
    EXPECT_EQ(xlate_base_name(store, 4), &store.records<base_rec>()[1]);
    EXPECT_EQ(base_ref_index(store, 12), 2);
    EXPECT_EQ(isvalid_lookup(store, 0), 0);
}

// The only soldier is dead, so his references 3 and 5 must not enter the tables, although a base
// and transports exist.
TEST_F(xref_test, no_living_soldier_gives_empty_tables)
{
    write_bases({"Only"});
    write_ships({0, 1});
    write_soldiers({{-1, 3, 5}});
    load();
    EXPECT_EQ(isvalid_lookup(store, 0), 0);
    EXPECT_EQ(isvalid_lookup(store, 1), 0);
    EXPECT_EQ(store.refs.craft_ref_count, 0);
    EXPECT_EQ(xlate_base_name(store, 3), nullptr);
    EXPECT_EQ(xlate_ship_name(store, 5), nullptr);
    EXPECT_EQ(xlate_ship_name(store, -1), nullptr);
}

// Ship references are matched to transports only. count_crew takes a slot index from 0: here slots
// 3 and 5 are transports of types 0 and 2, and the other slots must report no crew.
TEST_F(xref_test, transports_follow_the_sorted_ship_references)
{
    write_bases({"Home", "Away", "Twin", "Away"});
    // Free slot and an alien craft before the transports, an interceptor
    // between them.
    write_ships({255, 7, 3, 0, 4, 2});
    write_soldiers({{0, 1, 9}, {1, 1, 9}, {2, 1, -1}, {3, 2, -1}, {4, 3, -1}, {5, 4, -1}});
    load();
    ASSERT_EQ(store.refs.craft_ref_count, 1);
    EXPECT_EQ(craft_type_of_ref(store, 9), 0);  // the only reference: the first transport
    EXPECT_EQ(xlate_ship_name(store, 9), edition::ship_name[0]);
    EXPECT_EQ(craft_type_of_ref(store, -1), -1);
    EXPECT_EQ(count_crew(store, 3), 2);
    EXPECT_EQ(count_crew(store, 5), 4);  // no reference of its own: the soldiers on no ship
    EXPECT_EQ(count_crew(store, 2), 0);  // an interceptor
    EXPECT_EQ(count_crew(store, 4), 0);
    EXPECT_EQ(count_crew(store, 1), 0);  // an alien craft
    EXPECT_EQ(count_crew(store, 50), 0);
    EXPECT_EQ(isvalid_lookup(store, 1), 1);
    // The living soldiers refer to 1, 2, 3 and 4, one for each base, so the "Away" at index 1 has
    // reference 2 and the later one has 4.
    EXPECT_EQ(xlate_base_number(store, "Away"), 2);  // the earlier of two equal names

    // A second reference reaches the second transport, however many slots
    // lie before it.
    write_soldiers({{0, 1, 9}, {1, 1, 15}});
    load();
    EXPECT_EQ(craft_type_of_ref(store, 15), 2);
    EXPECT_EQ(count_crew(store, 5), 1);
}

TEST_F(xref_test, location_file_makes_references_exact)
{
    // Beta was deleted and rebuilt: its LOC record comes after Gamma's, so
    // the sorted order of the references is not the order of the bases.
    write_bases({"Alpha", "Beta", "Gamma"});
    write_ships({0, 3, 1, 8});
    write_soldiers({{0, 0, 3}, {1, 6, -1}, {2, 2, 3}, {3, 2, -1}});
    // The position in this list is the reference; type 3 is a base, 2 a craft and 1 an alien
    // craft. Sorting 0, 2 and 6 would make 2 mean Beta, but position 2 names base 2, Gamma, and
    // position 6 names Beta.
    write_loc({{3, 0}, {2, 0}, {3, 2}, {2, 2}, {1, 3}, {2, 1}, {3, 1}, {5, 0}});
    load();
    ASSERT_TRUE(refs_are_exact(store));
    EXPECT_EQ(xlate_base_name(store, 0), &store.records<base_rec>()[0]);
    EXPECT_EQ(xlate_base_name(store, 2), &store.records<base_rec>()[2]);
    EXPECT_EQ(xlate_base_name(store, 6), &store.records<base_rec>()[1]);
    EXPECT_EQ(base_ref_index(store, 6), 1);
    EXPECT_EQ(xlate_base_name(store, 1), nullptr);  // a craft
    EXPECT_EQ(xlate_base_name(store, 7), nullptr);  // another kind of object
    EXPECT_EQ(xlate_base_name(store, -1), nullptr);
    EXPECT_EQ(xlate_base_name(store, 50), nullptr);
    EXPECT_EQ(xlate_base_number(store, "Beta"), 6);
    EXPECT_EQ(xlate_base_number(store, "Delta"), -1);

    EXPECT_EQ(craft_type_of_ref(store, 3), 1);
    EXPECT_EQ(craft_type_of_ref(store, 1), 0);   // no soldier needed
    EXPECT_EQ(craft_type_of_ref(store, 5), -1);  // the interceptor
    EXPECT_EQ(craft_type_of_ref(store, 4), -1);  // an alien craft record
    EXPECT_EQ(xlate_ship_name(store, 3), edition::ship_name[1]);
    // Craft 2 is at position 3, the reference carried by two soldiers. Craft 0 is a transport too,
    // but nobody refers to its position 1.
    EXPECT_EQ(count_crew(store, 2), 2);
    EXPECT_EQ(count_crew(store, 0), 0);
    EXPECT_EQ(count_crew(store, 1), 0);
    EXPECT_EQ(isvalid_lookup(store, 0), 1);
    EXPECT_EQ(isvalid_lookup(store, 1), 1);
}

// A LOC.DAT is used only if it has the right length and locates each existing base and craft once,
// and no empty slot. Each case breaks one of these.
TEST_F(xref_test, location_file_that_disagrees_falls_back_to_the_inference)
{
    write_bases({"Alpha", "Beta"});
    write_ships({0, 1});
    write_soldiers({{0, 0, 1}, {1, 5, -1}});
    // Puts Alpha at reference 0, the two craft at 1 and 2 and Beta at 5, which matches what the
    // soldiers carry.
    const loc_spec good = {{3, 0}, {2, 0}, {2, 1}, {0, 0}, {0, 0}, {3, 1}};
    struct bad_case {
        const char *what;
        loc_spec records;
        size_t size;
    };
    const bad_case cases[] = {
        {"agrees", good, loc_dat_size},
        {"short", good, loc_dat_size - 1},
        {"long", good, loc_dat_size + 1},
        {"base not located", {{3, 0}, {2, 0}, {2, 1}}, loc_dat_size},
        {"base twice", {{3, 0}, {2, 0}, {2, 1}, {3, 1}, {0, 0}, {3, 1}}, loc_dat_size},
        {"empty base slot", {{3, 0}, {2, 0}, {2, 1}, {3, 4}, {0, 0}, {3, 1}}, loc_dat_size},
        {"base out of range", {{3, 0}, {2, 0}, {2, 1}, {3, 200}, {0, 0}, {3, 1}}, loc_dat_size},
        {"craft not located", {{3, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 0}, {3, 1}}, loc_dat_size},
        {"free craft slot", {{3, 0}, {2, 0}, {2, 1}, {2, 9}, {0, 0}, {3, 1}}, loc_dat_size},
    };
    for (const bad_case &c : cases) {
        write_loc(c.records, c.size);
        load();
        const bool agrees = std::string(c.what) == "agrees";
        EXPECT_EQ(refs_are_exact(store), agrees) << c.what;
        // Exact: reference 5 is Beta. Inferred: 0 and 5 sorted, so also Beta.
        EXPECT_EQ(xlate_base_name(store, 5), &store.records<base_rec>()[1]) << c.what;
        EXPECT_EQ(xlate_base_name(store, 0), &store.records<base_rec>()[0]) << c.what;
        // Nobody is aboard the second craft, so only the location file can tell that reference 2
        // is that ship. The inference knows reference 1 alone and gives -1.
        EXPECT_EQ(craft_type_of_ref(store, 2), agrees ? 1 : -1) << c.what;
    }
}

// Compares the lookups with known contents of a real game, including the references that the craft
// themselves hold.
TEST_F(xref_test, real_saved_game_references_are_exact)
{
    if (!copy_real_game())
        GTEST_SKIP() << "no real saved game of this edition";
    load();
    ASSERT_TRUE(refs_are_exact(store));
    EXPECT_EQ(store.count_valid(base_dat), 3);
    EXPECT_EQ(store.count_valid(soldier_dat), 10);
    EXPECT_EQ(store.count_valid(craft_dat), 3);
    EXPECT_EQ(store.count_valid(astore_dat), 7);
    for (int i = 0; i < 10; i++) {
        const base_rec *b = xlate_base_name(store, int16_t(store.records<soldier_rec>()[i].base_ref()));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name(), "Area 52");
    }
    EXPECT_EQ(count_crew(store, 0), 8);
    EXPECT_EQ(xlate_ship_name(store, 1), edition::ship_name[0]);
    EXPECT_EQ(craft_type_of_ref(store, 2), -1);  // an interceptor
    for (int i = 0; i < 3; i++)
        EXPECT_NE(xlate_base_name(store, int16_t(store.records<craft_rec>()[i].base_ref())), nullptr) << i;
    EXPECT_EQ(xlate_base_number(store, "Eastasia"), 5);
    EXPECT_EQ(isvalid_lookup(store, 0), 1);

    saveinfo_rec info;
    char date[game_date_size];
    ASSERT_EQ(store.get_saveinfo(&info, date), 1);
    EXPECT_EQ(info.name(), "Experienced");
    std::tm t{};
    // tm_year counts from 1900, so 1999 becomes 99. The month is passed on unchanged because the
    // file counts from 0 as tm_mon does: April is 3.
    t.tm_year = info.year() - 1900, t.tm_mon = info.month(), t.tm_mday = info.day();
    t.tm_hour = info.hour(), t.tm_min = info.minute();
    ASSERT_NE(format_game_date_as(&t, date, 0, 0, ":"), nullptr);
    EXPECT_STREQ(date, "Apr 10 1999 03:48 PM");
    int32_t money;
    ASSERT_EQ(store.get_money(&money), 1);
    EXPECT_EQ(money, 1116259);
}

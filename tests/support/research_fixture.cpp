/*
 * Builds the research and manufacture records of a test game in memory, checks them against the
 * edition tables, and moves them to and from a game directory. A fresh state comes first: filler
 * bytes, then the fields the tables dictate; the campaign state is that same state with some
 * topics researched and one project and one production job running. The writer takes each file's
 * bytes from the image function, and the reader copies file bytes back into the same arrays. Both
 * treat an array of records as one unbroken run of bytes. The seed determines the random values,
 * so equal seeds and fillers give equal games.
 */
#include "support/research_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fixture {
namespace {

namespace fs = std::filesystem;

template <typename Rec, size_t N>
const uint8_t *first_byte(const std::array<Rec, N> &a)
{
    // Padding between records would shift every later record in the file image, so the build stops
    // if there is any.
    static_assert(sizeof(a) == N * Rec::size);
    return a.data()->bytes;
}

// The zero filler draws nothing from rng, so the same seed gives other topic costs under zero than
// under random.
template <typename Rec, size_t N>
void fill(std::array<Rec, N> &a, std::mt19937 &rng, filler how)
{
    for (Rec &r : a)
        for (auto &b : r.bytes)
            b = how == filler::random ? uint8_t(rng()) : 0;
}

// Clears the array first, so a short or missing file leaves zeros in the rest; bytes beyond the
// array are dropped.
template <typename Rec, size_t N>
void load(std::array<Rec, N> &a, const std::vector<uint8_t> &bytes)
{
    std::memset(a.data()->bytes, 0, sizeof a);
    std::memcpy(a.data()->bytes, bytes.data(), std::min(bytes.size(), sizeof a));
}

int first_article_of(int topic)
{
    for (const auto &a : edition::topic_articles)
        if (a.topic == topic)
            return a.entry;
    return -1;
}

// Reads the section and sub-index out of g.entries, so those must be numbered before this is
// called. A topic without an article keeps the filler in both fields, and one that is not a live
// alien keeps it in its rank.
void set_static_topic(research_rec &rec, int topic, const research_game &g, std::mt19937 &rng)
{
    const edition::topic_info &info = edition::research_topic[topic];
    // The cost falls between 50 and 949.
    rec.set_i16(research_ofs::cost, 50 + int(rng() % 900));
    rec.set_u8(research_ofs::item, info.item == edition::item_not_checked ? 0 : info.item);
    rec.set_u8(research_ofs::race, info.race);
    if (info.kind == edition::topic_kind::live_alien)
        rec.set_u8(research_ofs::rank, info.rank);
    const int entry = first_article_of(topic);
    if (entry >= 0) {
        rec.set_u8(research_ofs::section, g.entries[entry].section());
        rec.set_u8(research_ofs::sub_index, g.entries[entry].sub_index());
    }
    rec.set_researched(false);
    rec.set_available(is_start_topic(topic));
}

// The first topic listing a UFOpaedia entry, so that each entry is looked at once.
int first_article_owner(int entry)
{
    for (const auto &a : edition::topic_articles)
        if (a.entry == entry)
            return a.topic;
    return -1;
}

}  // namespace

// A topic open from the start is an ordinary one that needs no item and never appears as the
// dependent side of a prerequisite.
bool is_start_topic(int topic)
{
    const edition::topic_info &info = edition::research_topic[topic];
    if (info.kind != edition::topic_kind::ordinary || info.item != edition::no_item)
        return false;
    return std::none_of(edition::topic_prerequisites.begin(),
                        edition::topic_prerequisites.end(),
                        [topic](const edition::prerequisite &p) { return p.topic == topic; });
}

research_game fresh_research(uint32_t seed, filler how)
{
    std::mt19937 rng(seed);
    research_game g;
    fill(g.topics, rng, how);
    fill(g.entries, rng, how);
    fill(g.products, rng, how);
    fill(g.projects, rng, filler::zero);
    fill(g.production, rng, filler::zero);
    for (int e = 0; e < article_entries; ++e) {
        const int section = article_section(e);
        g.entries[e].set_u8(article_ofs::section, section);
        // The sub-index counts from the first entry of the section: in a section starting at entry
        // 10, entry 12 gets 2.
        g.entries[e].set_u8(article_ofs::sub_index, e - edition::article_section_first[section]);
        g.entries[e].set_status(article_closed);
    }
    // Runs after the entries are numbered, because each topic copies its article's section and
    // sub-index from them.
    for (int t = 0; t < research_topics; ++t)
        set_static_topic(g.topics[t], t, g, rng);
    for (int e = 0; e < product_entries; ++e) {
        product_rec &p = g.products[e];
        // Distinct hours for each entry, 100 for entry 0 and 160 for entry 3, so a mix-up of
        // records shows.
        p.set_i16(product_ofs::hours, 100 + 20 * e);
        p.set_u8(product_ofs::produced, edition::product[e].produced);
        p.set_u8(product_ofs::locked, 1);
    }
    return g;
}

research_game campaign_research(uint32_t seed, filler how)
{
    research_game g = fresh_research(seed, how);
    std::vector<int> done;
    for (int t = 0; t < research_topics; ++t)
        if (is_start_topic(t))
            done.push_back(t);
    // Two further topics are researched on top of the starting ones.
    done.insert(done.end(), {25, 45});
    for (int t : done)
        mark_researched(g.files(), t);
    make_available(g.topics, campaign_project_topic);
    // A topic costing 300 gets 320 days. The days must not be 0, since research_faults reports
    // scientists on a topic without days.
    g.projects[0].set_days(campaign_project_topic, g.topics[campaign_project_topic].cost() + 20);
    g.projects[0].set_scientists(campaign_project_topic, 20);
    bprod_block &shop = g.production[0];
    // The job starts with the hours of a single unit, and stands at 1 made out of 5.
    shop.set_hours(campaign_product, g.products[campaign_product].hours());
    shop.set_engineers(campaign_product, 10);
    shop.set_total(campaign_product, 5);
    shop.set_made(campaign_product, 1);
    return g;
}

std::vector<std::string> research_faults(const research_game &g)
{
    std::vector<std::string> faults;
    auto fault = [&faults](const std::string &what, int i) { faults.push_back(what + " " + std::to_string(i)); };
    const static_disagreement d = check_static_bytes(g.topics, g.entries, g.products);
    if (d.file != research_file::none)
        fault("static bytes disagree in file " + std::to_string(int(d.file)) + ", record", d.record);
    // True also for an entry that no row names, so a product without needs is expected to be
    // buildable.
    auto all_done = [&g](const auto &rows, int entry) {
        return std::all_of(rows.begin(), rows.end(), [&](const auto &r) {
            return r.entry != entry || g.topics[r.topic].researched();
        });
    };
    // Checked both ways: a product buildable too early is as much a fault as one still locked
    // after its topics are done. Unused entries are skipped.
    for (int e = 0; e < product_entries; ++e)
        if (!edition::product[e].unused && g.products[e].buildable() != all_done(edition::product_needs, e))
            fault("manufacture entry buildable unlike its topics:", e);
    // Checked one way only: an entry that is open before its topics are researched passes.
    for (const auto &a : edition::topic_articles)
        if (a.topic == first_article_owner(a.entry) && all_done(edition::topic_articles, a.entry) &&
            g.entries[a.entry].status() == article_closed)
            fault("UFOpaedia entry closed with its topics researched:", a.entry);
    for (int t = 0; t < research_topics; ++t) {
        if (g.topics[t].researched() && !g.topics[t].available())
            fault("researched topic not available:", t);
        // Each project block is checked by itself, so days in one block do not excuse scientists
        // in another.
        for (int b = 0; b < project_blocks; ++b)
            if (g.projects[b].scientists(t) != 0 && g.projects[b].days(t) == 0)
                fault("scientists without days on topic", t);
    }
    return faults;
}

const char *research_file_name(int file)
{
    // The index counts from the first research file in the game's file table; one out of range
    // gives an empty name.
    return file >= 0 && file < research_dat_count ? game_file_table[research_dat + file].name : "";
}

std::vector<uint8_t> research_image(const research_game &g, int file)
{
    auto image = [](const auto &a) { return std::vector<uint8_t>(first_byte(a), first_byte(a) + sizeof a); };
    switch (file) {
    case research_pos: return image(g.topics);
    case project_pos: return image(g.projects);
    case up_pos: return image(g.entries);
    case product_pos: return image(g.products);
    case bprod_pos: return image(g.production);
    default: return {};
    }
}

// The directory must already exist. The first file that fails ends the loop, leaving those before
// it written.
bool write_research(const research_game &g, const std::string &dir)
{
    for (int f = 0; f < research_dat_count; ++f) {
        const std::vector<uint8_t> bytes = research_image(g, f);
        std::ofstream out(fs::path(dir) / research_file_name(f), std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return false;
    }
    return true;
}

// A file that cannot be opened gives an empty vector, which load turns into zeroed records.
std::vector<uint8_t> read_bytes(const std::string &dir, const char *name)
{
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

research_game read_research(const std::string &dir)
{
    research_game g;
    load(g.topics, read_bytes(dir, research_file_name(research_pos)));
    load(g.projects, read_bytes(dir, research_file_name(project_pos)));
    load(g.entries, read_bytes(dir, research_file_name(up_pos)));
    load(g.products, read_bytes(dir, research_file_name(product_pos)));
    load(g.production, read_bytes(dir, research_file_name(bprod_pos)));
    return g;
}

}  // namespace fixture

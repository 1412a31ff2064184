// The file picker: one pick list per directory shown, its lines made from
// the directory list, and the moves between directories.
#include "ui/filepick.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "sysutil/timeconv.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/strutils.h"
#include "ui/video.h"

namespace {

constexpr int short_name = 12;    // the name column of an 8.3 name
constexpr int detail_cells = 43;  // what follows the name column on a detail line

bool is_dir(const ffblk &e) { return (e.ff_attrib & FA_DIREC) != 0; }

// A name cut to width cells, a '~' marking the cut.
std::string cut_name(const char *name, int width)
{
    std::string s = host_text_shown(name);
    if (static_cast<int>(s.size()) > width) {
        s.resize(static_cast<size_t>(width - 1));
        s += '~';
    }
    return s;
}

std::string detail_line(const ffblk &e, int name_width)
{
    struct tm t {};
    ffblk_to_tm(&e, &t);
    char date[20];
    sdate_timestr(date, &t);
    const std::string name = cut_name(e.ff_name, name_width);
    char line[320];
    if (is_dir(e)) {
        // A hidden directory carries the mark where a hidden file has it.
        const char hidden = (e.ff_attrib & FA_HIDDEN) ? 'H' : ' ';
        std::snprintf(line, sizeof line, "%-*s    %c%12s      %20s", name_width, name.c_str(), hidden, "<DIR>", date);
    } else {
        const auto bit = [&](uint8_t b, char c) { return (e.ff_attrib & b) ? c : '-'; };
        std::snprintf(line,
                      sizeof line,
                      "%-*s   %c%c%c%c  %14s%20s",
                      name_width,
                      name.c_str(),
                      bit(FA_ARCH, 'A'),
                      bit(FA_HIDDEN, 'H'),
                      bit(FA_RDONLY, 'R'),
                      bit(FA_SYSTEM, 'S'),
                      expand(e.ff_fsize, nullptr),
                      date);
    }
    return line;
}

// The entries of one directory, directories first and each group by name,
// and their lines.
struct listing {
    std::vector<const ffblk *> entries;
    std::vector<std::string> lines;
    std::vector<const char *> items;
};

// The cells a name may take: as long as the longest name, at least an 8.3
// name's, and no more than lets the window fit beside x0.
int name_width(const std::vector<const ffblk *> &entries, const fnames *req, const windim *w)
{
    int longest = short_name;
    for (const ffblk *e : entries)
        longest = std::max(longest, static_cast<int>(host_text_shown(e->ff_name).size()));
    const int frame = w->border ? 2 : 0;
    const int x0 = std::max<int>(w->x0, 1);
    const int room = SCR_max_cols - x0 + 1 - frame - 2 - 2 - (w->shadow ? 1 : 0) - (req->detail ? detail_cells : 0);
    return std::max(std::min(longest, room), short_name);
}

void make_listing(listing &l, const fnames *req, const windim *w)
{
    for (const flist *node = build_flist(req->spec, req->attrib); node; node = node->next)
        l.entries.push_back(&node->entry);
    std::sort(l.entries.begin(), l.entries.end(), [](const ffblk *a, const ffblk *b) {
        if (is_dir(*a) != is_dir(*b))
            return is_dir(*a);
        return std::strcmp(a->ff_name, b->ff_name) < 0;
    });
    const int width = name_width(l.entries, req, w);
    for (const ffblk *e : l.entries)
        l.lines.push_back(req->detail ? detail_line(*e, width) : cut_name(e->ff_name, width));
    for (const std::string &s : l.lines)
        l.items.push_back(s.c_str());
}

// The directory and pattern shortened for the title, as the screen shows them.
std::string title_of(const char *spec, int cells)
{
    char trimmed[path_size];
    std::snprintf(trimmed, sizeof trimmed, "%s", spec);
    trimfspec(trimmed);
    return host_text_shown(fit_path(trimmed, cells));
}

std::string pattern_of(const char *spec)
{
    const fspec_parts p = split_fspec(spec);
    return std::string(p.name) + std::string(p.ext);
}

// Alt+H: the home directory; any other letter: the root.
std::string letter_dir(int letter)
{
    const char *home = std::getenv("HOME");
    if (letter == 'H' - 'A' && home && home[0] == path_sep)
        return std::string(home) + path_sep;
    return std::string(1, path_sep);
}

// Moves the search to dir, keeping its pattern.
void go_to(fnames *req, const std::string &dir)
{
    if (store_path(req->spec, dir + pattern_of(req->spec)))
        normfspec(req->spec);
}

char **names_of(const listing &l, int n)
{
    char **names = static_cast<char **>(std::calloc(static_cast<size_t>(n), sizeof(char *)));
    if (!names)
        return nullptr;
    int k = 0;
    for (size_t i = 0; i < l.entries.size() && k < n; i++)
        if (picklist[i])
            names[k++] = strdup(l.entries[i]->ff_name);
    return names;
}

const ffblk *first_marked(const listing &l)
{
    for (size_t i = 0; i < l.entries.size(); i++)
        if (picklist[i])
            return l.entries[i];
    return nullptr;
}

}  // namespace

std::string host_text_shown(std::string_view text) { return cp437_from_host(text, host_detect().utf8); }

int pickfile(fnames *req, ffblk *found, windim *w)
{
    normfspec(req->spec);
    req->count = 0;
    req->names = nullptr;
    std::string before;  // where the user was before the last move
    for (;;) {
        free_flist();
        listing l;
        make_listing(l, req, w);
        if (l.entries.empty()) {
            free_flist();
            if (before.empty())
                return PICK_NONE;
            store_path(req->spec, before);
            before.clear();
            errtone();
            continue;
        }
        const std::string here = req->spec;
        const int line_cells = static_cast<int>(l.lines.front().size());
        const std::string title = title_of(req->spec, line_cells - 2);
        scroll_list list{l.items.data(),
                         static_cast<int>(l.items.size()),
                         req->rows,
                         0,
                         0,
                         req->multi,
                         1,
                         -1,
                         req->help_win,
                         req->help};
        int r = scroll_popup(&list, title.c_str(), w);
        const ffblk *chosen = r >= 1 ? first_marked(l) : nullptr;
        bool again = false;
        if (r == PICK_LETTER) {
            go_to(req, letter_dir(list.alt_letter));
            again = true;
        } else if (chosen) {
            if (req->multi && (req->names = names_of(l, r)) != nullptr)
                req->count = r;
            else if (req->multi)
                r = PICK_NOMEM;
            *found = *chosen;
            if (req->mode == 1 && !is_dir(*chosen)) {
                again = true;
            } else if (req->mode == 0 && is_dir(*chosen)) {
                go_to(req, std::string(split_fspec(here).dir) + chosen->ff_name + path_sep);
                again = true;
            }
        }
        free_picklist();
        free_flist();
        if (!again || r < 0)
            return r;
        before = here;
        free_fnames(req);
    }
}

void free_fnames(fnames *req)
{
    for (int i = 0; i < req->count; i++)
        std::free(req->names[i]);
    std::free(req->names);
    req->names = nullptr;
    req->count = 0;
}

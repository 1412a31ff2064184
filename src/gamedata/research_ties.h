// What ties the research files together: marking a topic researched as
// the game would have (its project ended, its UFOpaedia entries and
// manufacture entries opened, the topics it opens made available), the
// check of the files' static bytes against the edition's lists, and the
// staff a base has at work on projects.
#pragma once

#include <span>

#include "gamedata/production.h"
#include "gamedata/research.h"

// The records of the files the ties touch; an empty span is a file that
// is missing, a span of another length one of a size not known.
struct research_files {
    std::span<research_rec> topics;
    std::span<project_block> projects;
    std::span<article_rec> entries;
    std::span<product_rec> products;
};

// Alt-R: researched and available; days and scientists 0 in every base
// block (the scientists stay in the base's count and become free); each
// UFOpaedia entry whose topics are all researched opened where closed;
// each manufacture entry whose topics are all researched buildable; each
// topic it opens available where a way to it is met. Refused, changing
// nothing, for an unused or live-alien topic or a file missing.
tie_result mark_researched(const research_files &files, int topic);

enum class research_file { none, research, project, up, product, bprod };

// The first file whose static bytes disagree with the edition's lists, and
// the record there (file none: all agree). RESEARCH.DAT: the item, race
// and rank bytes and the section of each topic's entry; UP.DAT: the
// section of every entry and the sub-index each topic names; PRODUCT.DAT:
// the item each entry makes. A missing file is not looked at.
struct static_disagreement {
    research_file file;
    int record;
};
static_disagreement check_static_bytes(std::span<const research_rec> topics, std::span<const article_rec> entries,
                                       std::span<const product_rec> makes);

// Whether a base may hold these staff counts: not fewer scientists or
// engineers than it has at work on projects.
tie_result staff_counts_allowed(const project_block &projects, const bprod_block &production, int scientists,
                                int engineers);

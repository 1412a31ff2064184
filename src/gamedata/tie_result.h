// Why an edit of research or manufacture was made or refused, for the
// editor to say. The edit changes nothing unless the result is done.
#pragma once

enum class tie_result {
    done,
    out_of_range,          // a topic, entry, base or value outside its range
    unused_topic,          // a record the game never offers: display only
    live_alien,            // interrogations are never marked researched
    no_research_file,      // RESEARCH.DAT missing or not of its size
    no_project_file,       // PROJECT.DAT
    no_article_file,       // UP.DAT
    no_product_file,       // PRODUCT.DAT
    no_bprod_file,         // BPROD.DAT
    base_researching,      // a base has days or scientists on the topic
    topic_depends,         // a researched topic needs it
    not_available,         // days and scientists need an available topic
    already_researched,    // that is not researched yet
    no_days,               // scientists need days left
    too_few_scientists,    // more than the base has free
    no_base,               // the slot holds no base
    block_order_unknown,   // a free base slot below a used one
    unused_entry,          // a manufacture entry the game never offers
    not_buildable,         // research has not opened the entry
    not_running,           // the entry is not in production
    total_not_above_made,  // the made count must stay below the total
    too_few_engineers,     // more than the base has free
    scientists_at_work,    // a count below the scientists on projects
    engineers_at_work,     // a count below the engineers on projects
};

/*
 * Bounds-checks the month of a funding word and turns stored alien codes into table indexes.
 */
#include "gamedata/records.h"

static bool is_month(int month) { return month >= 0 && month < funding_months; }

int diplom_rec::funding(int month) const { return is_month(month) ? i16(diplom_ofs::funding + 2 * month) : 0; }

void diplom_rec::set_funding(int month, int v)
{
    if (is_month(month))
        set_i16(diplom_ofs::funding + 2 * month, v);
}

int isvalid_alien_cont(const acont_rec &rec) { return rec.race_code() != 0; }

// Codes count from 1, indexes from 0: with a count of 7, code 7 gives 6, while 0 and 8 give -1.
static int code_index(int code, int count) { return code >= 1 && code <= count ? code - 1 : -1; }

int alien_race_index(const acont_rec &rec) { return code_index(rec.race_code(), edition::alien_races); }

int alien_rank_index(const acont_rec &rec) { return code_index(rec.rank_code(), edition::alien_ranks); }

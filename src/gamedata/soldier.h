// The soldier record of SOLDIER.DAT (250 slots), in both games' layouts.
// The two layouts hold the same facts at different offsets; the TFTD edition
// also reads UFO records for the soldier import, so both are declared in
// every edition.
#pragma once

#include <string_view>

#include "editions/edition.h"
#include "gamedata/records.h"

inline constexpr int soldier_records = 250;
inline constexpr int soldier_rank_dead = -1;  // dead soldier or unused slot
inline constexpr int max_soldier_rank = 5;
inline constexpr int max_bravery_code = 11;  // 0 %; code 0 is 110 %
inline constexpr int soldier_name_max = 21;  // characters the editor writes

// Field offsets of one game's layout; the other bytes mean nothing to us.
template <bool Tftd>
struct soldier_layout;

template <>
struct soldier_layout<true> {
    static constexpr int size = 70;
    static constexpr int rank = 10, base_ref = 6, craft_ref = 8;  // int16
    static constexpr int kills = 14, days_wounded = 16, missions = 18, kill_penalty = 20;
    static constexpr int name = 35, name_area = 27;  // 35 to 61
    static constexpr int base_tu = 26, base_health = 27, base_stamina = 28, base_throwing = 29;
    static constexpr int base_firing = 33, base_strength = 34, base_reactions = 69, base_bravery = 64;
    static constexpr int impr_tu = 1, impr_health = 4, impr_strength = 5, impr_stamina = 23;
    static constexpr int impr_reactions = 24, impr_firing = 25, impr_throwing = 63, impr_bravery = 62;
    static constexpr int psi_strength = 67, psi_skill = 65, psi_training = 2, psi_impr = 0;
    static constexpr int base_melee = 68, impr_melee = 66;
    static constexpr int armour = 30, gender = 31, appearance = 32;
};

template <>
struct soldier_layout<false> {
    static constexpr int size = 68;
    static constexpr int rank = 0, base_ref = 2, craft_ref = 4;
    static constexpr int kills = 10, days_wounded = 12, missions = 8, kill_penalty = 14;
    static constexpr int name = 16, name_area = 26;  // 16 to 41
    static constexpr int base_tu = 42, base_health = 43, base_stamina = 44, base_throwing = 48;
    static constexpr int base_firing = 47, base_strength = 46, base_reactions = 45, base_bravery = 52;
    static constexpr int impr_tu = 53, impr_health = 54, impr_strength = 57, impr_stamina = 55;
    static constexpr int impr_reactions = 56, impr_firing = 58, impr_throwing = 59, impr_bravery = 61;
    static constexpr int psi_strength = 50, psi_skill = 51, psi_training = 64, psi_impr = 63;
    static constexpr int base_melee = 49, impr_melee = 60;
    static constexpr int armour = 62, gender = 66, appearance = 67;
};

template <bool Tftd>
struct soldier_image : rec_image<soldier_layout<Tftd>::size> {
    using L = soldier_layout<Tftd>;

    int rank() const { return this->i16(L::rank); }
    void set_rank(int v) { this->set_i16(L::rank, v); }
    int base_ref() const { return this->i16(L::base_ref); }
    void set_base_ref(int v) { this->set_i16(L::base_ref, v); }
    int craft_ref() const { return this->i16(L::craft_ref); }
    void set_craft_ref(int v) { this->set_i16(L::craft_ref, v); }
    int kills() const { return this->i16(L::kills); }
    void set_kills(int v) { this->set_i16(L::kills, v); }
    int days_wounded() const { return this->i16(L::days_wounded); }
    void set_days_wounded(int v) { this->set_i16(L::days_wounded, v); }
    int missions() const { return this->i16(L::missions); }
    void set_missions(int v) { this->set_i16(L::missions, v); }
    int kill_penalty() const { return this->i16(L::kill_penalty); }
    void set_kill_penalty(int v) { this->set_i16(L::kill_penalty, v); }

    // The name, read no further than the end of its area: the game does not
    // always end it with a NUL. A new name is cut to soldier_name_max.
    std::string_view name() const { return this->text(L::name, L::name_area); }
    void set_name(std::string_view v) { this->set_text(L::name, soldier_name_max + 1, v); }

    int base_tu() const { return this->u8(L::base_tu); }
    void set_base_tu(int v) { this->set_u8(L::base_tu, v); }
    int base_health() const { return this->u8(L::base_health); }
    void set_base_health(int v) { this->set_u8(L::base_health, v); }
    int base_stamina() const { return this->u8(L::base_stamina); }
    void set_base_stamina(int v) { this->set_u8(L::base_stamina, v); }
    int base_throwing() const { return this->u8(L::base_throwing); }
    void set_base_throwing(int v) { this->set_u8(L::base_throwing, v); }
    int base_firing() const { return this->u8(L::base_firing); }
    void set_base_firing(int v) { this->set_u8(L::base_firing, v); }
    int base_strength() const { return this->u8(L::base_strength); }
    void set_base_strength(int v) { this->set_u8(L::base_strength, v); }
    int base_reactions() const { return this->u8(L::base_reactions); }
    void set_base_reactions(int v) { this->set_u8(L::base_reactions, v); }
    int base_bravery() const { return this->u8(L::base_bravery); }
    void set_base_bravery(int v) { this->set_u8(L::base_bravery, v); }
    int base_melee() const { return this->u8(L::base_melee); }
    void set_base_melee(int v) { this->set_u8(L::base_melee, v); }

    int impr_tu() const { return this->u8(L::impr_tu); }
    void set_impr_tu(int v) { this->set_u8(L::impr_tu, v); }
    int impr_health() const { return this->u8(L::impr_health); }
    void set_impr_health(int v) { this->set_u8(L::impr_health, v); }
    int impr_strength() const { return this->u8(L::impr_strength); }
    void set_impr_strength(int v) { this->set_u8(L::impr_strength, v); }
    int impr_stamina() const { return this->u8(L::impr_stamina); }
    void set_impr_stamina(int v) { this->set_u8(L::impr_stamina, v); }
    int impr_reactions() const { return this->u8(L::impr_reactions); }
    void set_impr_reactions(int v) { this->set_u8(L::impr_reactions, v); }
    int impr_firing() const { return this->u8(L::impr_firing); }
    void set_impr_firing(int v) { this->set_u8(L::impr_firing, v); }
    int impr_throwing() const { return this->u8(L::impr_throwing); }
    void set_impr_throwing(int v) { this->set_u8(L::impr_throwing, v); }
    int impr_bravery() const { return this->u8(L::impr_bravery); }
    void set_impr_bravery(int v) { this->set_u8(L::impr_bravery, v); }
    int impr_melee() const { return this->u8(L::impr_melee); }
    void set_impr_melee(int v) { this->set_u8(L::impr_melee, v); }

    int psi_strength() const { return this->u8(L::psi_strength); }
    void set_psi_strength(int v) { this->set_u8(L::psi_strength, v); }
    int psi_skill() const { return this->u8(L::psi_skill); }
    void set_psi_skill(int v) { this->set_u8(L::psi_skill, v); }
    int psi_training() const { return this->u8(L::psi_training); }
    void set_psi_training(int v) { this->set_u8(L::psi_training, v); }
    // What this month's psi training adds to the skill.
    int psi_impr() const { return this->u8(L::psi_impr); }
    void set_psi_impr(int v) { this->set_u8(L::psi_impr, v); }
    int armour() const { return this->u8(L::armour); }
    void set_armour(int v) { this->set_u8(L::armour, v); }
    int gender() const { return this->u8(L::gender); }
    void set_gender(int v) { this->set_u8(L::gender, v); }
    int appearance() const { return this->u8(L::appearance); }
    void set_appearance(int v) { this->set_u8(L::appearance, v); }

    // Bravery in percent: the base code counts down from 110 %, each step
    // of the improvement adds 10 %.
    int bravery_base_pct() const { return (max_bravery_code - base_bravery()) * 10; }
    int bravery_impr_pct() const { return impr_bravery() * 10; }
    int bravery_total_pct() const { return bravery_base_pct() + bravery_impr_pct(); }
};

using soldier_rec = soldier_image<edition::is_tftd>;  // the edition's own layout
using ufo_soldier_rec = soldier_image<false>;         // read by the soldier import

static_assert(sizeof(soldier_image<true>) == 70 && sizeof(soldier_image<false>) == 68);
static_assert(sizeof(soldier_rec) == edition::soldier_rec_size);
static_assert(soldier_rec::L::rank == edition::soldier_rank_ofs &&
              soldier_rec::L::base_ref == edition::soldier_base_ref_ofs &&
              soldier_rec::L::craft_ref == edition::soldier_craft_ref_ofs &&
              soldier_rec::L::name == edition::soldier_name_ofs);
static_assert(soldier_layout<true>::name + soldier_layout<true>::name_area == 62 &&
              soldier_layout<false>::name + soldier_layout<false>::name_area == 42);

// 1 when the slot holds a living or a dead soldier; 0 for an unused slot
// (rank -1 with an empty or unprintable name) and for a rank outside -1
// to 5. Reads only rank and name, in either game's layout.
template <bool Tftd>
int isvalid_soldier(const soldier_image<Tftd> *s);

// 1 for a valid slot whose rank is not -1.
int is_living_soldier(const soldier_rec *s);

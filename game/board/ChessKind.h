#pragma once
// The 31 tower kinds that are sold from shop cards and merge by stars. Each kind has a card, a
// one-star and a two-star merge manager and two piece markers; the classes are one template per
// role, told apart only by the kind.

namespace td {

// X(kind, card prefix): the Triangle kind's card is sold as "VenusButton".
#define TD_CHESS_KINDS(X)                                                                         \
  X(Camera, Camera) X(Clock, Clock) X(Computer, Computer) X(Earphone, Earphone) X(Ipad, Ipad)     \
  X(Phone, Phone) X(TV, TV)                                                                       \
  X(Deagle, Deagle) X(grenade, grenade) X(MaGun, MaGun) X(MagicGun, MagicGun) X(Rifle, Rifle)     \
  X(Shotgun, Shotgun) X(Sniper, Sniper)                                                           \
  X(Round, Round) X(Triangle, Venus)                                                              \
  X(Bass, Bass) X(Brass, Brass) X(Drum, Drum) X(ElecMusic, ElecMusic) X(Guitar, Guitar)           \
  X(Harmonica, Harmonica) X(Piano, Piano) X(Violin, Violin)                                       \
  X(Earth, Earth) X(Jupiter, Jupiter) X(Mars, Mars) X(Neptune, Neptune) X(Saturn, Saturn)         \
  X(Sun, Sun) X(Uranus, Uranus)

enum class Kind {
#define TD_KIND_ENUM(K, Card) K,
  TD_CHESS_KINDS(TD_KIND_ENUM)
#undef TD_KIND_ENUM
};

}  // namespace td

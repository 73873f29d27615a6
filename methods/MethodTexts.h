#pragma once
// Messages that more than one method shows.
#include "core/Text.h"

inline constexpr const char* kNoAccessMessage =
    "No access!\nAccess code required\nsee Menu Device -> Access code  |de|Kein Zugriff!\nCode "
    "Eingabe erforderlich\ns. Menü Gerät -> Verriegelung  |fr|Pas d'entrée!\nEntrée code "
    "nécessaire\n  |it|Nessun accesso!\nCodice accesso necessaria\n"_t;

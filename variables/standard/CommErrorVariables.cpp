// The host's communication-error handling: one Ignore/Check setting per
// range of DP-V1 error codes, whether ignored errors are shown, and the
// delays after read and write commands. The host holds and evaluates them.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"

namespace {

// The range settings differ only by their label; they have an empty help,
// no default and no handling.
CDDObject* rangeSetting(VariableTemplate& v, std::string_view label) {
  // Each setting built here offers the same two choices and differs only in the label passed in,
  // one label per range of error codes.
  v.label(label);
  v.help(""_t);
  v.classFlags();
  // This call passes two arguments, where every other enumeration in these files passes three.
  v.enumerated(1, 1);
  // Enumerator 0 is Ignore and enumerator 1 is Check; all 26 range settings below offer this same
  // pair.
  v.enumerator(0,
               "Ignore"
               "  |de|Ignorieren"
               "  |fr|Ignorer"
               "  |it|Ignora"
               "  |es|Ignorar"_t);
  v.enumerator(1,
               "Check"
               "  |de|Prüfen"
               "  |fr|Contrôler"
               "  |it|Verifica"
               "  |es|Comprobar"_t);
  return v.done();
}

// The delays are milliseconds without limits; their unit follows the default.
CDDObject* delaySetting(VariableTemplate& v, std::string_view label, std::string_view help) {
  // Label and help are both passed in, since each delay has its own help sentence besides its
  // name.
  v.label(label);
  v.help(help);
  v.classFlags();
  // The integer is set up first with default 0 and kNoRange, and the unit is added afterwards.
  v.integer(4, kNoRange, 0);
  v.unit("ms"_t);
  // This helper, like rangeSetting, calls no handling method, which sets these settings apart from
  // the device variables.
  return v.done();
}

}  // namespace

// error codes 0x00 to 0x9F
CDDObject* CAttributeCalculation::CalcAttributes_CommError_0000_009F(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // One setting covers all 160 codes from 0x00 to 0x9F, the widest range. Every range label, this
  // one included, carries English, French, Italian and Spanish texts; French and Italian keep the
  // English name and add a gloss in parentheses, while Spanish gives only the translation.
  return rangeSetting(v,
                      "Error Reserved"
                      "  |fr|Error Reserved (erreur réservée)"
                      "  |it|Error Reserved (Errore riservato)"
                      "  |es|Error reservado"_t);
}

// error code 0xA0
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00A0_00A0(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // 0xA0 is the first of the single-code settings. The labels from 0xA0 to 0xAF all concern
  // reading, writing, the module, versions, features or the application.
  return rangeSetting(v,
                      "Read Error"
                      "  |fr|Read Error (erreur de lecture)"
                      "  |it|Read Error (Errore di lettura)"
                      "  |es|Error de lectura"_t);
}

// error code 0xA1
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00A1_00A1(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // 0xA1 follows 0xA0 directly. Each range starts one code after the previous one ends, so the
  // names tile the codes without a gap.
  return rangeSetting(v,
                      "Write Error"
                      "  |fr|Write Error (erreur d'écriture)"
                      "  |it|Write Error (Errore di scrittura)"
                      "  |es|Error de escritura"_t);
}

// error code 0xA2
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00A2_00A2(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Module failure takes the single code 0xA2.
  return rangeSetting(v,
                      "Module Failure"
                      "  |fr|Module Failure (défaillance du module)"
                      "  |it|Module Failure (Guasto del modulo)"
                      "  |es|Fallo del módulo"_t);
}

// error codes 0xA3 to 0xA7
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00A3_00A7(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Five codes, 0xA3 to 0xA7, share the application-reserved label.
  return rangeSetting(v,
                      "Application Reserved"
                      "  |fr|Application Reserved (application, réservé)"
                      "  |it|Application Reserved (Applicazione, riservato)"
                      "  |es|Aplicación, reservado"_t);
}

// error code 0xA8
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00A8_00A8(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Version conflict takes the single code 0xA8.
  return rangeSetting(v,
                      "Version Conflict"
                      "  |fr|Version Conflict (conflit de version)"
                      "  |it|Version Conflict (Conflitto di versione)"
                      "  |es|Conflicto de versión"_t);
}

// error code 0xA9
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00A9_00A9(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Feature not supported takes the single code 0xA9.
  return rangeSetting(v,
                      "Feature Not Supported"
                      "  |fr|Feature Not Supported (fonction non supportée)"
                      "  |it|Feature Not Supported (Funzione non supportata)"
                      "  |es|Función no soportada"_t);
}

// error codes 0xAA to 0xAF
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00AA_00AF(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Six codes, 0xAA to 0xAF, close the block whose labels name the application.
  return rangeSetting(v,
                      "Application User Specific"
                      "  |fr|Application User Specific (application, spécifique utilisateur)"
                      "  |it|Application User Specific (Applicazione, specifico utente)"
                      "  |es|Aplicación, específico de usuario"_t);
}

// error code 0xB0
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B0_00B0(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // 0xB0 opens a block of ten single codes, 0xB0 to 0xB9, whose labels concern access: index,
  // length, slot, type, area, state, permission, range and parameter.
  return rangeSetting(v,
                      "Invalid Index"
                      "  |fr|Invalid Index (index non valide)"
                      "  |it|Invalid Index (Indice non valido)"
                      "  |es|Índice no válido"_t);
}

// error code 0xB1
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B1_00B1(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Write length error takes the single code 0xB1.
  return rangeSetting(v,
                      "Write Length Error"
                      "  |fr|Write Length Error (erreur de longueur d'écriture)"
                      "  |it|Write Length Error (Errore di lunghezza di scrittura)"
                      "  |es|Error de longitud de escritura"_t);
}

// error code 0xB2
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B2_00B2(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Invalid slot takes the single code 0xB2.
  return rangeSetting(v,
                      "Invalid Slot"
                      "  |fr|Invalid Slot (emplacement non valide)"
                      "  |it|Invalid Slot (Slot non valido)"
                      "  |es|Ranura no válida"_t);
}

// error code 0xB3
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B3_00B3(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Type conflict takes the single code 0xB3.
  return rangeSetting(v,
                      "Type Conflict"
                      "  |fr|Type Conflict (conflit de type)"
                      "  |it|Type Conflict (Conflitto di tipo)"
                      "  |es|Conflicto de tipo"_t);
}

// error code 0xB4
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B4_00B4(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Invalid area takes the single code 0xB4.
  return rangeSetting(v,
                      "Invalid Area"
                      "  |fr|Invalid Area (zone non valide)"
                      "  |it|Invalid Area (Area non valida)"
                      "  |es|Área no válida"_t);
}

// error code 0xB5
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B5_00B5(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // State conflict takes the single code 0xB5.
  return rangeSetting(v,
                      "State Conflict"
                      "  |fr|State Conflict (conflit d'état)"
                      "  |it|State Conflict (Conflitto di stato)"
                      "  |es|Conflicto de estado"_t);
}

// error code 0xB6
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B6_00B6(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Access denied takes the single code 0xB6.
  return rangeSetting(v,
                      "Access Denied"
                      "  |fr|Access Denied (accès refusé)"
                      "  |it|Access Denied (Accesso negato)"
                      "  |es|Acceso denegado"_t);
}

// error code 0xB7
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B7_00B7(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Invalid range takes the single code 0xB7.
  return rangeSetting(v,
                      "Invalid Range"
                      "  |fr|Invalid Range (plage non valide)"
                      "  |it|Invalid Range (Intervallo non valido)"
                      "  |es|Rango no válido"_t);
}

// error code 0xB8
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B8_00B8(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Invalid parameter takes the single code 0xB8.
  return rangeSetting(v,
                      "Invalid Parameter"
                      "  |fr|Invalid Parameter (paramètre non valide)"
                      "  |it|Invalid Parameter (Parametro non valido)"
                      "  |es|Parámetro no válido"_t);
}

// error code 0xB9
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00B9_00B9(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Invalid type takes 0xB9, the last of the ten single codes in this block.
  return rangeSetting(v,
                      "Invalid Type"
                      "  |fr|Invalid Type (type non valide)"
                      "  |it|Invalid Type (Tipo non valido)"
                      "  |es|Tipo no válido"_t);
}

// error codes 0xBA to 0xBF
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00BA_00BF(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Six codes, 0xBA to 0xBF, close the access block under one user-specific label.
  return rangeSetting(v,
                      "Access User Specific"
                      "  |fr|Access User Specific (accès, spécifique utilisateur)"
                      "  |it|Access User Specific (Accesso, specifico utente)"
                      "  |es|Acceso, específico de usuario"_t);
}

// error code 0xC0
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00C0_00C0(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // 0xC0 opens the block whose labels name resources or constraints: four single codes, 0xC0 to
  // 0xC3, come before the grouped ranges.
  return rangeSetting(v,
                      "Read Constrain Conflict"
                      "  |fr|Read Constrain Conflict (conflit de contrainte de lecture)"
                      "  |it|Read Constrain Conflict (Conflitto di vincolo di lettura)"
                      "  |es|Conflicto de restricción de lectura"_t);
}

// error code 0xC1
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00C1_00C1(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Write constraint conflict takes the single code 0xC1, the counterpart of the read case at
  // 0xC0.
  return rangeSetting(v,
                      "Write Constrain Conflict"
                      "  |fr|Write Constrain Conflict (conflit de contrainte d'écriture)"
                      "  |it|Write Constrain Conflict (Conflitto di vincolo di scrittura)"
                      "  |es|Conflicto de restricción de escritura"_t);
}

// error code 0xC2
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00C2_00C2(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Resource busy takes the single code 0xC2.
  return rangeSetting(v,
                      "Resource Busy"
                      "  |fr|Resource Busy (ressource occupée)"
                      "  |it|Resource Busy (Risorsa occupata)"
                      "  |es|Recurso ocupado"_t);
}

// error code 0xC3
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00C3_00C3(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Resource unavailable takes the single code 0xC3, the last single code overall.
  return rangeSetting(v,
                      "Resource Unavailable"
                      "  |fr|Resource Unavailable (ressource non disponible)"
                      "  |it|Resource Unavailable (Risorsa non disponibile)"
                      "  |es|Recurso no disponible"_t);
}

// error codes 0xC4 to 0xC7
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00C4_00C7(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Four codes, 0xC4 to 0xC7, share the resource-reserved label.
  return rangeSetting(v,
                      "Resource Reserved"
                      "  |fr|Resource Reserved (ressource, réservé)"
                      "  |it|Resource Reserved (Risorsa, riservato)"
                      "  |es|Recurso, reservado"_t);
}

// error codes 0xC8 to 0xCF
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00C8_00CF(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Eight codes, 0xC8 to 0xCF, close the resource block.
  return rangeSetting(v,
                      "Resource User Specific"
                      "  |fr|Resource User Specific (ressource, spécifique utilisateur)"
                      "  |it|Resource User Specific (Risorsa, specifico utente)"
                      "  |es|Recurso, específico de usuario"_t);
}

// error codes 0xD0 to 0xFF
CDDObject* CAttributeCalculation::CalcAttributes_CommError_00D0_00FF(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Forty-eight codes, 0xD0 to 0xFF, end the table. Together the ranges count 19 single codes and
  // 237 codes in seven groups, all 256 values from 0x00 to 0xFF, over 26 settings.
  return rangeSetting(v,
                      "User Specific"
                      "  |fr|User Specific (spécifique utilisateur)"
                      "  |it|User Specific (Specifico utente)"
                      "  |es|Específico de usuario"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_CommError_ShowIgnoredErrors(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Label and help are set separately because the help is a full sentence. Here, unlike the range
  // labels, German is among the five languages.
  v.label(
      "Ignored Errors"
      "  |de|Ignorierte Fehler"
      "  |fr|Erreurs ignorées"
      "  |it|Errori ignorati"
      "  |es|Errores ignorados"_t);
  v.help(
      "Parameter defines whether ignored errors are displayed."
      "  |de|Der Parameter legt fest, ob ignorierte Fehler angezeigt werden."
      "  |fr|Le paramètre définit si les erreurs ignorées sont affichées."
      "  |it|Il parametro definisce se gli errori ignorati vengono visualizzati."
      "  |es|El parámetro define si se muestran los errores ignorados."_t);
  v.classFlags();
  // Enumerator 0 is "don't show" and enumerator 1 is "show". The arguments (1, 0, 1) have the same
  // shape as the PID direction.
  v.enumerated(1, 0, 1);
  v.enumerator(0,
               "don't show"
               "  |de|nicht anzeigen"
               "  |fr|ne pas afficher"
               "  |it|non visualizzare"
               "  |es|no mostrar"_t);
  v.enumerator(1,
               "show"
               "  |de|anzeigen"
               "  |fr|afficher"
               "  |it|visualizza"
               "  |es|mostrar"_t);
  // No handling method is called here, as with the range settings and the delays.
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_CommError_Delay_Read(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // The read delay's help names every read command. The value is an integer in ms with no range,
  // as delaySetting sets it.
  return delaySetting(v,
                      "Delay Read"
                      "  |de|Leseverzögerung"
                      "  |fr|Délai de lecture"
                      "  |it|Ritardo di lettura"
                      "  |es|Retardo de lectura"_t,
                      "Delay after every Read Command"
                      "  |de|Verzögerung nach jedem Lesebefehl"
                      "  |fr|Délai après chaque commande de lecture"
                      "  |it|Ritardo dopo ogni comando di lettura"
                      "  |es|Retardo después de cada comando de lectura"_t);
}

CDDObject* CAttributeCalculation::CalcAttributes_CommError_Delay_Write(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Same helper as the read delay; only the label and the help, which names every write command,
  // differ.
  return delaySetting(v,
                      "Delay Write"
                      "  |de|Schreibverzögerung"
                      "  |fr|Délai d'écriture"
                      "  |it|Ritardo di scrittura"
                      "  |es|Retardo de escritura"_t,
                      "Delay after every Write Command"
                      "  |de|Verzögerung nach jedem Schreibbefehl"
                      "  |fr|Délai après chaque commande d'écriture"
                      "  |it|Ritardo dopo ogni comando di scrittura"
                      "  |es|Retardo después de cada comando de escritura"_t);
}

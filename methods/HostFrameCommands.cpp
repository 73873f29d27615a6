// The commands of the host's menu bar and the separator between them. They
// have no statements (their list lines say so): running one only opens and
// closes the method context, and what a command does is the host's.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "methods/MethodFrame.h"

// Sets the label only. Each language part follows a |xx| marker, '&' marks the access letter, and
// '\t' separates the shortcut text. Help and access stay at MethodAttributes' defaults.
CDDObject* CAttributeCalculation::CalcAttributes_std_Save(std::int32_t context, CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Save \tCtrl+S  |de|&Speichern\tStrg+S  |fr|&Enregistrer\tCtrl+S  |it|Sal&va\tCtrl+S  |es|&Guardar\tCtrl+S"_t});
}

// A single space is the label, so the separator entry shows no visible text. Like every function
// here, it returns the object it was given.
CDDObject* CAttributeCalculation::CalcAttributes_SEPARATOR(std::int32_t context,
                                                           CDDObject* object) {
  return putMethodAttributes(context, object, {.label = " "_t});
}

// For the Properties command, as for Save, the label is the only attribute set here.
CDDObject* CAttributeCalculation::CalcAttributes_std_Eigenschaften(std::int32_t context,
                                                                   CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Properties...  |de|&Eigenschaften...  |fr|&Propriétés...  |it|&Proprietà...  |es|&Propiedades..."_t});
}

// The trailing '...' in each language part belongs to the label text itself.
CDDObject* CAttributeCalculation::CalcAttributes_std_Comparison(std::int32_t context,
                                                                CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Value comparison...  |de|&Wertevergleich...  |fr|&Comparaison de valeurs...  |it|Co&nfronta valori...  |es|&Comparar valores..."_t});
}

// Print carries Ctrl+P after the tab, written Strg+P in the German part.
CDDObject* CAttributeCalculation::CalcAttributes_std_Print(std::int32_t context,
                                                           CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Print...\tCtrl+P  |de|&Drucken...\tStrg+P  |fr|&Imprimer...\tCtrl+P  |it|&Stampa...\tCtrl+P  |es|&Imprimir...\tCtrl+P"_t});
}

// Print preview has no shortcut, and '&' marks a different letter in each language.
CDDObject* CAttributeCalculation::CalcAttributes_std_PrintPreview(std::int32_t context,
                                                                  CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Print Pre&view  |de|Sei&tenansicht  |fr|Aperçu a&vant impression  |it|Antepri&ma di stampa  |es|&Presentación preliminar"_t});
}

// Only the label is put, but CalculateMethodValidity is still called inside putMethodAttributes.
CDDObject* CAttributeCalculation::CalcAttributes_std_PrintSetup(std::int32_t context,
                                                                CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Pr&int Setup...  |de|Drucker einri&chten...  |fr|C&onfiguration de l'imprimante...  |it|Imposta s&tampante...  |es|Con&figurar impresora..."_t});
}

// putMethodAttributes clears and rewrites the class info with whatever classCode MethodAttributes
// holds by default, as for every command here.
CDDObject* CAttributeCalculation::CalcAttributes_std_PageSetup(std::int32_t context,
                                                               CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Pa&ge Setup...  |de|Seite ein&richten...  |fr|&Mise en page...  |it|Imp&osta pagina...  |es|Pr&eparar página..."_t});
}

CDDObject* CAttributeCalculation::CalcAttributes_std_Schriftfelder(std::int32_t context,
                                                                   CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Labels...  |de|Schr&iftfelder...  |fr|En-têtes et &bas de page...  |it|Campi di scritt&ura...  |es|Encabe&zado/Pie de página..."_t});
}

// Exit sets its label only and has no shortcut.
CDDObject* CAttributeCalculation::CalcAttributes_std_Exit(std::int32_t context, CDDObject* object) {
  return putMethodAttributes(
      context, object, {.label = "E&xit  |de|&Beenden  |fr|&Quitter  |it|&Esci  |es|&Salir"_t});
}

// From here through Update, the commands put DDAccess_Offline. Whether it is put before or after
// the class info depends on MethodAttributes' default accessFirst.
CDDObject* CAttributeCalculation::CalcAttributes_std_NodeAddress(std::int32_t context,
                                                                 CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Set Address...  |de|Adresse vergeben...  |fr|Attribuer adresse...  |it|Assegna indirizzo ...  |es|&Asignar dirección..."_t,
       .access = DDAccess_Offline});
}

// Puts offline access, as the address command does.
CDDObject* CAttributeCalculation::CalcAttributes_std_LoadinDevice(std::int32_t context,
                                                                  CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Load to &Device  |de|Laden in &Gerät  |fr|Charger dans l'&appareil  |it|&Carica nel dispositivo  |es|Cargar en &aparato"_t,
       .access = DDAccess_Offline});
}

// The text PG/PC appears unchanged in every language part.
CDDObject* CAttributeCalculation::CalcAttributes_std_LoadinPC(std::int32_t context,
                                                              CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Load to &PG/PC  |de|Laden in &PG/PC  |fr|Charger dans &PG/PC  |it|Carica &nel PG/PC  |es|Cargar en &PG/PC"_t,
       .access = DDAccess_Offline});
}

// The toolbar command puts offline access like its neighbours.
CDDObject* CAttributeCalculation::CalcAttributes_std_Funktionsleiste(std::int32_t context,
                                                                     CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Toolbar  |de|&Funktionsleiste  |fr|Barre d'o&utils  |it|&Barra degli strumenti  |es|Barra de &herramientas"_t,
       .access = DDAccess_Offline});
}

// The status bar command puts offline access like its neighbours.
CDDObject* CAttributeCalculation::CalcAttributes_std_Statuszeile(std::int32_t context,
                                                                 CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Status Bar  |de|&Statuszeile  |fr|Ba&rre d'état  |it|Barra di st&ato  |es|Barra de &estado"_t,
       .access = DDAccess_Offline});
}

// Update carries F5 after the tab in every language part and is the last of the offline-access
// commands.
CDDObject* CAttributeCalculation::CalcAttributes_std_Update(std::int32_t context,
                                                            CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Update\tF5  |de|A&ktualisieren\tF5  |fr|A&ctualiser\tF5  |it|&Aggiorna\tF5  |es|A&ctualizar\tF5"_t,
       .access = DDAccess_Offline});
}

// The help commands from here on pass no access, like the file commands above.
CDDObject* CAttributeCalculation::CalcAttributes_std_HilfeGeraet(std::int32_t context,
                                                                 CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Device &Parameter Help ...  |de|Hilfe zu Geräte&parameter ...  |fr|Aide a&ppareil...  |it|Guida al &dispositivo ...  |es|Ayuda del a&parato ..."_t});
}

CDDObject* CAttributeCalculation::CalcAttributes_std_Hilfethemen(std::int32_t context,
                                                                 CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Help Topics  |de|&Hilfethemen...  |fr|&Rubriques d'aide...  |it|&Argomenti della Guida...  |es|Temas de &Ayuda..."_t});
}

// Context help carries F1 after the tab in every language part.
CDDObject* CAttributeCalculation::CalcAttributes_std_HilfeKontext(std::int32_t context,
                                                                  CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Conte&xt Help\tF1  |de|Hilfe zum &Kontext\tF1  |fr|Aide conte&xtuelle\tF1  |it|&Guida al contesto\tF1  |es|Ayuda conte&xtual\tF1"_t});
}

// The French part repeats the English text.
CDDObject* CAttributeCalculation::CalcAttributes_std_HilfeEinfuehrung(std::int32_t context,
                                                                      CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Introduction  |de|&Einführung  |fr|&Introduction  |it|&Introduzione  |es|&Introducción"_t});
}

CDDObject* CAttributeCalculation::CalcAttributes_std_HilfeErsteSchritte(std::int32_t context,
                                                                        CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Getting Started  |de|Erste &Schritte  |fr|&Mise en route  |it|&Primi passi  |es|&Primeros pasos"_t});
}

CDDObject* CAttributeCalculation::CalcAttributes_std_Hilfebenutzen(std::int32_t context,
                                                                   CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Using Help  |de|Hilfe &benutzen  |fr|&Utiliser l'aide  |it|&Uso della Guida  |es|&Uso de la Ayuda"_t});
}

CDDObject* CAttributeCalculation::CalcAttributes_std_Info(std::int32_t context, CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&About...  |de|Inf&o...  |fr|&A propos de...  |it|Inf&ormazioni su...  |es|&Acerca de..."_t});
}

CDDObject* CAttributeCalculation::CalcAttributes_std_Einstellungen(std::int32_t context,
                                                                   CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "Customi&ze...  |de|&Einstellungen...  |fr|&Paramètres...  |it|&Impostazioni...  |es|&Preferencias..."_t});
}

CDDObject* CAttributeCalculation::CalcAttributes_std_Untereintraege(std::int32_t context,
                                                                    CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label =
           "&Subitems  |de|&Untereinträge anzeigen  |fr|Afficher les &sous-entrées  |it|&Contenuto cartelle  |es|&Visualizar subentradas"_t});
}

// This is the only command here with a help text. It is passed as help and put by
// putMethodAttributes when it is not null.
CDDObject* CAttributeCalculation::CalcAttributes_method_set(std::int32_t context,
                                                            CDDObject* object) {
  return putMethodAttributes(
      context, object,
      {.label = "Transfer  |de|Übertragen  |fr|Transférer  |it|Trasferisci  |es|Transferir"_t,
       .help =
           "Transfer: Transfers the inputs to the field device  |de|Übertragen: Überträgt Eingaben zum Feldgerät.  |fr|Transférer : transfère les entrées à l'appareil de terrain.  |it|Trasferisci: Trasferisce dati all'apparecchio di campo.  |es|Transferir: transfiere entradas al aparato de campo."_t});
}

// The physical block's header record (relative index 0): block object,
// classes, device-description reference and revision, profile, execution
// time and the parameter and view counts, in id order.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"

// Builds the attribute object for the reserved profile parameter. Every method in this file
// follows the same sequence. It wraps *this, context and object in a VariableTemplate, sets label
// and help, and calls classFlags. It then declares the value type, calls handlingR and returns
// whatever done() yields. Matching that sequence when adding a parameter keeps the new record
// shaped like its neighbours.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_reserve(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Each label and help is one literal holding all five languages: English first, then each
  // translation after a |de|, |fr|, |it| or |es| marker. The compiler concatenates the adjacent
  // pieces, and the whole result carries the _t suffix from core/Text.h. The trailing blanks of
  // each piece therefore become the only separator before the next marker, so dropping them joins
  // the marker onto the previous sentence.
  v.label(
      "Reserved Profile Parameter  "
      "|de|Reservierter Profilparameter  "
      "|fr|Paramètre de profil réservé  "
      "|it|Parametro di profilo riservato  "
      "|es|Parámetro de perfil reservado"_t);
  v.help(
      "Parameter is reserved and contains no relevant data.  "
      "|de|Der Parameter ist reserviert und enthält keine relevanten Daten.  "
      "|fr|Le paramètre est réservé et ne contient aucune donnée pertinente.  "
      "|it|Il parametro è riservato e non contiene dati rilevanti.  "
      "|es|El parámetro está reservado y no contiene datos relevantes."_t);
  v.classFlags();
  // Three parameters here are declared as integer(1, kNoRange, kNoDefault): this reserved one,
  // execution_time and num_view_lists. Records of that kind differ only in label and help.
  v.integer(1, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// Block object is an enumerated value with a single enumerator, 1, whose German text keeps the
// English term "Physical Block".
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_object(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Block Object  "
      "|de|Blockobjekt  "
      "|fr|Objet bloc  "
      "|it|Oggetto blocco  "
      "|es|Objeto de bloque"_t);
  v.help(
      "Type of related block.  "
      "|de|Typ des zugehörigen Blocks.  "
      "|fr|Type du bloc associé.  "
      "|it|Tipo del blocco associato.  "
      "|es|Tipo del bloque asociado."_t);
  v.classFlags();
  // The last argument, 1, equals the value of the one enumerator added next. parent_class, class
  // and profile_rev follow the same pattern with 1, 250 and 512, so changing the enumerator
  // without this argument breaks the match.
  v.enumerated(1, 1);
  v.enumerator(1,
               "Physical Block  "
               "|de|Physical Block  "
               "|fr|Bloc physique  "
               "|it|Blocco fisico  "
               "|es|Bloque físico"_t);
  v.handlingR();
  return v.done();
}

// Parent class offers one choice, 1 = Transmitter. The help names actuator and controller as
// further examples, and each of those would need its own enumerator call after this one.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_parent_class(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Parent Class  "
      "|de|Übergeordnete Klasse  "
      "|fr|Classe parente  "
      "|it|Classe superiore  "
      "|es|Clase superior"_t);
  v.help(
      "Parent Class: Defines the physical block parent class (Transmitter,   Actuator, "
      "Controller etc.).  "
      "|de|Übergeordnete Klasse: Legt die übergeordnete Klasse des Physical Block fest "
      "(Messumformer,   Stellglied, Regler usw.).  "
      "|fr|Classe parente : définit la classe parente du bloc physique (transmetteur,   "
      "actionneur, régulateur, etc.).  "
      "|it|Classe superiore: definisce la classe superiore del blocco fisico (trasmettitore,   "
      "attuatore, regolatore ecc.).  "
      "|es|Clase superior: define la clase superior del bloque físico (transmisor,   actuador, "
      "regulador, etc.)."_t);
  v.classFlags();
  v.enumerated(1, 1);
  v.enumerator(1,
               "Transmitter  "
               "|de|Messumformer  "
               "|fr|Transmetteur  "
               "|it|Trasmettitore  "
               "|es|Transmisor"_t);
  v.handlingR();
  return v.done();
}

// Class defines only the value 250, labelled Not used, and passes that same 250 as the second
// argument of enumerated.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_class(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Class  "
      "|de|Klasse  "
      "|fr|Classe  "
      "|it|Classe  "
      "|es|Clase"_t);
  v.help(
      "Class: Defines the physical block class (Device type).  "
      "|de|Klasse: Legt die Klasse des Physical Block fest (Gerätetyp).  "
      "|fr|Classe : définit la classe du bloc physique (type d'appareil).  "
      "|it|Classe: definisce la classe del blocco fisico (tipo di dispositivo).  "
      "|es|Clase: define la clase del bloque físico (tipo de aparato)."_t);
  v.classFlags();
  // 250 is also the "Not used" code in the manufacturer list built by putManufacturerEnumerators,
  // and it carries the same five-language text there.
  v.enumerated(1, 250);
  v.enumerator(250,
               "Not used  "
               "|de|Nicht verwendet  "
               "|fr|Non utilisé  "
               "|it|Non utilizzato  "
               "|es|No utilizado"_t);
  v.handlingR();
  return v.done();
}

// The DD reference is a plain integer whose first argument is 4, alongside the four items its help
// names: manufacturer code, device type, device revision and DD revision. It has no enumerators,
// so none of those parts is labelled separately.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_dd_reference(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "DD Reference  "
      "|de|DD-Referenz  "
      "|fr|Référence DD  "
      "|it|Riferimento DD  "
      "|es|Referencia DD"_t);
  v.help(
      "The DD Reference consists of the Manufacturer Code, the Device Type,   the Device "
      "Revision and the Revision of the Device Description.  "
      "|de|Die DD-Referenz besteht aus dem Herstellercode, dem Gerätetyp,   der "
      "Geräte-Revision und der Revision der Gerätebeschreibung.  "
      "|fr|La référence DD se compose du code fabricant, du type d'appareil,   de la révision "
      "de l'appareil et de la révision de la description d'appareil.  "
      "|it|Il riferimento DD è composto dal codice del costruttore, dal tipo di dispositivo,   "
      "dalla versione del dispositivo e dalla versione della descrizione del dispositivo.  "
      "|es|La referencia DD se compone del código del fabricante, del tipo de aparato,   de la "
      "revisión del aparato y de la revisión de la descripción del aparato."_t);
  v.classFlags();
  v.integer(4, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// The DD revision is an integer with first argument 2 and no enumerators. Its help separates it
// from the device revision, stating there is one DD revision per device type and device revision
// in a host.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_dd_rev(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "DD Revision  "
      "|de|DD-Revision  "
      "|fr|Révision DD  "
      "|it|Versione DD  "
      "|es|Revisión DD"_t);
  // Three blanks before the Spanish part.
  v.help(
      "Revision of the Device Description (e.g. modified menu structure,   this is not the "
      "Device Revision). There is only one DD Revision per   Device Type and per Device "
      "Revision in a Host.  "
      "|de|Revision der Gerätebeschreibung (z. B. geänderte Menüstruktur,   nicht die "
      "Geräte-Revision). Es gibt nur eine DD-Revision pro   Gerätetyp und pro Geräte-Revision "
      "in einem Host.  "
      "|fr|Révision de la description d'appareil (p. ex. structure de menu modifiée,   il ne "
      "s'agit pas de la révision de l'appareil). Il n'existe qu'une seule révision DD par   "
      "type d'appareil et par révision d'appareil dans un hôte.  "
      "|it|Versione della descrizione del dispositivo (ad es. struttura del menu modificata,   "
      "non si tratta della versione del dispositivo). In un host esiste una sola versione DD "
      "per   tipo di dispositivo e per versione del dispositivo.   "
      "|es|Revisión de la descripción del aparato (p. ej. estructura de menú modificada,   no "
      "es la revisión del aparato). En un host solo existe una revisión DD por   tipo de "
      "aparato y por revisión del aparato."_t);
  v.classFlags();
  // DD revision, profile, highest_rel_offset and index_view_1 all use integer(2, kNoRange,
  // kNoDefault).
  v.integer(2, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// Profile is a plain integer with first argument 2. Its help says the value carries both the class
// and the term of the block's profile.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_profile(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Profile  "
      "|de|Profil  "
      "|fr|Profil  "
      "|it|Profilo  "
      "|es|Perfil"_t);
  v.help(
      "Class and term of the profile associated with the block.  "
      "|de|Klasse und Bezeichnung des dem Block zugeordneten Profils.  "
      "|fr|Classe et désignation du profil associé au bloc.  "
      "|it|Classe e denominazione del profilo associato al blocco.  "
      "|es|Clase y denominación del perfil asociado al bloque."_t);
  v.classFlags();
  v.integer(2, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_profile_rev(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Profile Revision  "
      "|de|Profil-Revision  "
      "|fr|Révision profil  "
      "|it|Versione profilo  "
      "|es|Revisión de perfil"_t);
  v.help(
      "Revision number of the profile relating to the block.  "
      "|de|Revisionsnummer des zum Block gehörenden Profils.  "
      "|fr|Numéro de révision du profil relatif au bloc.  "
      "|it|Numero di versione del profilo relativo al blocco.  "
      "|es|Número de revisión del perfil relativo al bloque."_t);
  v.classFlags();
  // 512 is 0x0200, high byte 2 and low byte 0, which matches the label "2.0". By the same reading,
  // a revision 2.1 would be 0x0201 = 513 and would need its own enumerator.
  v.enumerated(2, 512);
  // "2.0" is a plain literal with neither the _t suffix nor language parts, unlike every other
  // text in this file.
  v.enumerator(512, "2.0");
  v.handlingR();
  return v.done();
}

// Execution time uses the same integer(1, …) declaration as the reserved parameter, and its help
// likewise says it holds no relevant data.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_execution_time(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Execution Time  "
      "|de|Ausführungszeit  "
      "|fr|Temps d'exécution  "
      "|it|Tempo di esecuzione  "
      "|es|Tiempo de ejecución"_t);
  // Three blanks before the Italian part.
  v.help(
      "Parameter is reserved for future use and contains no relevant data.  "
      "|de|Der Parameter ist für zukünftige Verwendung reserviert und enthält keine relevanten "
      "Daten.  "
      "|fr|Le paramètre est réservé à un usage futur et ne contient aucune donnée pertinente.   "
      "|it|Il parametro è riservato per usi futuri e non contiene dati rilevanti.  "
      "|es|El parámetro está reservado para un uso futuro y no contiene datos relevantes."_t);
  v.classFlags();
  v.integer(1, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// The id name differs from its label, "No. of Parameters". The help packs two numbers into one
// two-byte value: the highest index in the high byte and the highest offset in the low byte.
// Example: highest index 3 and highest offset 40 give 3 × 256 + 40 = 808, or 0x0328.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_highest_rel_offset(std::int32_t context,
                                                                             CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "No. of Parameters  "
      "|de|Anzahl Parameter  "
      "|fr|Nombre de paramètres  "
      "|it|Numero di parametri  "
      "|es|Número de parámetros"_t);
  v.help(
      "Number of used indices (parameters) of a block including the non-implemented   optional "
      "parameters. HIGH BYTE = highest index, LOW BYTE = highest offset.  "
      "|de|Anzahl der belegten Indizes (Parameter) eines Blocks einschließlich der nicht "
      "implementierten   optionalen Parameter. HIGH BYTE = höchster Index, LOW BYTE = höchster "
      "Offset.  "
      "|fr|Nombre d'index utilisés (paramètres) d'un bloc, y compris les paramètres optionnels   "
      "non implémentés. HIGH BYTE = index le plus élevé, LOW BYTE = offset le plus élevé.  "
      "|it|Numero degli indici utilizzati (parametri) di un blocco, inclusi i parametri "
      "opzionali   non implementati. HIGH BYTE = indice più alto, LOW BYTE = offset più alto.  "
      "|es|Número de índices utilizados (parámetros) de un bloque, incluidos los parámetros "
      "opcionales   no implementados. HIGH BYTE = índice más alto, LOW BYTE = offset más "
      "alto."_t);
  v.classFlags();
  v.integer(2, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// The index of View_1 is a two-argument-size integer with neither range nor default, shaped like
// DD revision and profile.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_index_view_1(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Index of View_1  "
      "|de|Index von View_1  "
      "|fr|Index de View_1  "
      "|it|Indice di View_1  "
      "|es|Índice de View_1"_t);
  v.help(
      "The index of the View 1.  "
      "|de|Der Index der View 1.  "
      "|fr|L'index de la View 1.  "
      "|it|L'indice della View 1.  "
      "|es|El índice de la View 1."_t);
  v.classFlags();
  v.integer(2, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// The number of view lists is declared with first argument 1, like the reserved parameter and
// execution time, rather than 2 like the view index above.
CDDObject* CAttributeCalculation::CalcAttributes_phys_blk_num_view_lists(std::int32_t context,
                                                                         CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Number of View Lists  "
      "|de|Anzahl View-Listen  "
      "|fr|Nombre de listes View  "
      "|it|Numero di liste View  "
      "|es|Número de listas View"_t);
  v.help(
      "Number of view lists defined in a block.  "
      "|de|Anzahl der in einem Block definierten View-Listen.  "
      "|fr|Nombre de listes View définies dans un bloc.  "
      "|it|Numero di liste View definite in un blocco.  "
      "|es|Número de listas View definidas en un bloque."_t);
  v.classFlags();
  v.integer(1, kNoRange, kNoDefault);
  v.handlingR();
  return v.done();
}

// The physical block's parameters at relative indexes 1 to 9: static
// revision, tag, strategy, alert key, the modes, the alarm sums and the
// software and hardware revisions, in id order.
#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"

namespace {

// The bits shared by the four alarm sums; 0 stands for no bit set.
void alarmSumBits(VariableTemplate& v) {
  // The second argument, 0x8000, equals the OR of the bit values defined below (0x0 | 0x8000).
  // phys_permitted_mode follows the same pattern with 0x8 and its single bit. The first argument
  // is 2 here, while every mode variable passes 1.
  v.bitEnumerated(2, 0x8000);
  // The 0x0 entry gives a sum with no bits set a label of its own. In every _t string in this
  // file, the untagged first segment is English, and each "|de|", "|fr|", "|it|" or "|es|" marker
  // opens the text for that language, so the markers must survive any edit.
  v.bit(0x0,
        "No Alarm  "
        "|de|Kein Alarm  "
        "|fr|Pas d'alarme  "
        "|it|Nessun allarme  "
        "|es|Sin alarma"_t);
  // This is the only non-zero bit the four alarm sums define. A bit added in this helper appears
  // in all four sums at once, and following the shown pattern the second argument of bitEnumerated
  // above would be widened to match.
  v.bit(0x8000,
        "Parameter modification  "
        "|de|Parametersatz-Änderung  "
        "|fr|Modification du jeu de paramètres  "
        "|it|Modifica set di parametri  "
        "|es|Modificación de los parámetros"_t);
}

}  // namespace

// Builds the attribute object for the static revision number. It is a read-only integer, with its
// first size argument 2, no range and no default.
CDDObject* CAttributeCalculation::CalcAttributes_phys_st_rev(std::int32_t context,
                                                             CDDObject* object) {
  // Every CalcAttributes_ method here works the same way. It binds a VariableTemplate to this
  // calculator, the context and the object. It then calls label, help, classFlags, one type setter
  // and one handling setter, in that order, before done().
  VariableTemplate v(*this, context, object);
  v.label(
      "Static Revision No.  "
      "|de|Statische Revisions-Nr.  "
      "|fr|N° de révision statique  "
      "|it|N. revisione statica  "
      "|es|N.º de revisión estática"_t);
  // The help text says the device itself changes this number on every write to static data. That
  // matches the read-only handling set below rather than RW.
  v.help(
      "The revision level of the static data associated with the block.   The Static Revision "
      "No. is changed by the device each time data are   written to the static parameter.  "
      "|de|Der Revisionsstand der dem Block zugeordneten statischen Daten.   Die statische "
      "Revisions-Nr. wird vom Gerät bei jedem Schreiben von Daten   in einen statischen "
      "Parameter geändert.  "
      "|fr|Le niveau de révision des données statiques associées au bloc.   Le n° de révision "
      "statique est modifié par l'appareil à chaque écriture de données   dans le paramètre "
      "statique.  "
      "|it|Il livello di revisione dei dati statici associati al blocco.   Il n. revisione "
      "statica viene modificato dal dispositivo ogni volta che vengono   scritti dati nel "
      "parametro statico.  "
      "|es|El nivel de revisión de los datos estáticos asociados al bloque.   El n.º de "
      "revisión estática es modificado por el aparato cada vez que se   escriben datos en el "
      "parámetro estático."_t);
  // classFlags() takes no arguments, so every variable in this file gets the same class flags.
  v.classFlags();
  // kNoRange and kNoDefault leave both bounds and the initial value unset. The 2 matches
  // phys_strategy, and phys_alert_key passes 1.
  v.integer(2, kNoRange, kNoDefault);
  v.handlingR();
  // done() finishes the template, and the CDDObject* it yields is this method's result. Every
  // setter call on v comes before it.
  return v.done();
}

// Builds the tag description. It is the only text here of length 32 and the only variable with
// handlingWE.
CDDObject* CAttributeCalculation::CalcAttributes_phys_tag_desc(std::int32_t context,
                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "VAH0   Tag  "
      "|de|VAH0   Messtelle  "
      "|fr|VAH0   Point de mesure  "
      "|it|VAH0   Tag"_t);
  v.help(
      "Text; can be used in any way. A recommended use is as a unique label   for a field "
      "device in the plant.  "
      "|de|Text; beliebig verwendbar. Empfohlen ist die Verwendung als eindeutige Bezeichnung   "
      "eines Feldgerätes in der Anlage.  "
      "|fr|Texte ; utilisable librement. Il est recommandé de l'utiliser comme désignation "
      "unique   d'un appareil de terrain dans l'installation.  "
      "|it|Testo; utilizzabile liberamente. Si consiglia di utilizzarlo come denominazione "
      "univoca   di un apparecchio di campo nell'impianto.  "
      "|es|Texto; de libre uso. Se recomienda utilizarlo como denominación única   de un "
      "aparato de campo en la planta."_t);
  v.classFlags();
  // 32 is twice the length that phys_software_rev and phys_hardware_rev pass to text.
  v.text(32);
  // handlingWE is distinct from the handlingRW used by phys_strategy and phys_alert_key. Changing
  // it changes how this one variable is handled, independently of the others.
  v.handlingWE();
  return v.done();
}

// Builds the strategy variable, a writable integer with no range. The help text states that the
// block neither checks nor processes the value.
CDDObject* CAttributeCalculation::CalcAttributes_phys_strategy(std::int32_t context,
                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Strategy  "
      "|de|Strategie  "
      "|fr|Stratégie  "
      "|it|Strategia  "
      "|es|Estrategia"_t);
  v.help(
      "The strategy field can be used to help group blocks. These data are   not checked or "
      "processed by the block.  "
      "|de|Das Feld Strategie kann zur Gruppierung von Blöcken verwendet werden. Diese Daten "
      "werden   vom Block weder geprüft noch verarbeitet.  "
      "|fr|Le champ stratégie peut servir à regrouper des blocs. Ces données ne sont   ni "
      "contrôlées ni traitées par le bloc.  "
      "|it|Il campo strategia può essere utilizzato per raggruppare i blocchi. Questi dati non "
      "vengono   né verificati né elaborati dal blocco.  "
      "|es|El campo estrategia puede utilizarse para agrupar bloques. Estos datos no son   "
      "comprobados ni procesados por el bloque."_t);
  v.classFlags();
  // The integer uses the same arguments as the static revision, so only its handling differs
  // between the two.
  v.integer(2, kNoRange, kNoDefault);
  // This is writable, unlike phys_st_rev, even though both are declared with the same integer
  // type.
  v.handlingRW();
  return v.done();
}

// Builds the alert key, a writable integer whose help text gives its span as 0 - 255.
CDDObject* CAttributeCalculation::CalcAttributes_phys_alert_key(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Alert Key  "
      "|de|Alarmschlüssel  "
      "|fr|Clé d'alarme  "
      "|it|Chiave di allarme  "
      "|es|Clave de alarma"_t);
  v.help(
      "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting "
      "alarms or events generated by a block.  "
      "|de|Der Alarmparameter (0 - 255) enthält einen vom Benutzer vergebenen Wert, der   zum "
      "Sortieren der von einem Block erzeugten Alarme oder Ereignisse verwendet werden kann.  "
      "|fr|Le paramètre d'alarme (0 - 255) contient une valeur attribuée par l'utilisateur qui "
      "peut   servir au tri des alarmes ou événements générés par un bloc.  "
      "|it|Il parametro di allarme (0 - 255) contiene un valore assegnato dall'utente che può   "
      "essere utilizzato per ordinare gli allarmi o gli eventi generati da un blocco.  "
      "|es|El parámetro de alarma (0 - 255) contiene un valor asignado por el usuario que puede "
      "  utilizarse para ordenar las alarmas o eventos generados por un bloque."_t);
  v.classFlags();
  // The first argument is 1 where phys_st_rev and phys_strategy pass 2. A 0 - 255 span, as the
  // help text gives, fits in one byte. kNoRange means the template itself sets no bounds.
  v.integer(1, kNoRange, kNoDefault);
  v.handlingRW();
  return v.done();
}

// Builds the target mode. It is the only one of the four mode variables that is writable.
CDDObject* CAttributeCalculation::CalcAttributes_phys_target_mode(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Target Mode  "
      "|de|Soll-Betriebsart  "
      "|fr|Mode cible  "
      "|it|Modo operativo richiesto  "
      "|es|Modo objetivo"_t);
  v.help(
      "Defines the target mode of the block.  "
      "|de|Legt die Soll-Betriebsart des Blocks fest.  "
      "|fr|Définit le mode cible du bloc.  "
      "|it|Definisce il modo operativo richiesto del blocco.  "
      "|es|Define el modo objetivo del bloque."_t);
  v.classFlags();
  // The second argument, 8, is the same value as the single enumerator on the next line.
  // phys_actual_mode and phys_normal_mode repeat this pair. A new mode value would be added in all
  // three, and as a bit in phys_permitted_mode.
  v.enumerated(1, 8);
  // AUTO is the only mode listed, so 8 is the only value with a name here.
  v.enumerator(8, "AUTO");
  // RW lets the target be written. The actual mode then shows, read-only, what the block reached.
  v.handlingRW();
  return v.done();
}

// Builds the actual mode. It is read-only because, per its help text, the block sets it. It has
// the same enumeration as the target so the two can be compared.
CDDObject* CAttributeCalculation::CalcAttributes_phys_actual_mode(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Actual Mode  "
      "|de|Ist-Betriebsart  "
      "|fr|Mode actuel  "
      "|it|Modo operativo attuale  "
      "|es|Modo actual"_t);
  v.help(
      "The actual mode attribute reflects the mode of operation it is able   to achieve. "
      "Comparison of the actual with the target indicates whether   the target was achieved. "
      "The actual mode is set by the block.  "
      "|de|Das Attribut Ist-Betriebsart gibt die Betriebsart wieder, die der Block erreichen   "
      "kann. Der Vergleich von Ist- und Soll-Betriebsart zeigt, ob   die Soll-Betriebsart "
      "erreicht wurde. Die Ist-Betriebsart wird vom Block gesetzt.  "
      "|fr|L'attribut mode actuel indique le mode de fonctionnement que le bloc peut   "
      "atteindre. La comparaison du mode actuel avec le mode cible indique si   le mode cible "
      "a été atteint. Le mode actuel est défini par le bloc.  "
      "|it|L'attributo modo operativo attuale indica il modo di funzionamento che il blocco è "
      "in grado   di raggiungere. Il confronto tra il modo attuale e quello richiesto indica se "
      "  il modo richiesto è stato raggiunto. Il modo operativo attuale viene impostato dal "
      "blocco.  "
      "|es|El atributo modo actual refleja el modo de funcionamiento que el bloque puede   "
      "alcanzar. La comparación del modo actual con el modo objetivo indica si   se ha "
      "alcanzado el modo objetivo. El modo actual lo establece el bloque."_t);
  v.classFlags();
  // Same enumeration arguments as phys_target_mode. Keeping them identical lets an actual value be
  // matched against a target value.
  v.enumerated(1, 8);
  v.enumerator(8, "AUTO");
  // Read-only, unlike the target mode.
  v.handlingR();
  return v.done();
}

// Builds the permitted mode. It is bit-enumerated where the other three mode variables use a plain
// enumeration, so allowed modes are expressed as ORed bits rather than as one value.
CDDObject* CAttributeCalculation::CalcAttributes_phys_permitted_mode(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Permitted Mode  "
      "|de|Zulässige Betriebsart  "
      "|fr|Mode autorisé  "
      "|it|Modo operativo consentito  "
      "|es|Modo permitido"_t);
  v.help(
      "The permitted mode attribute is the part of the mode parameter that   indicates what "
      "mode of operation is allowed for the block.  "
      "|de|Das Attribut zulässige Betriebsart ist der Teil des Betriebsartparameters, der   "
      "angibt, welche Betriebsarten für den Block erlaubt sind.  "
      "|fr|L'attribut mode autorisé est la partie du paramètre de mode qui   indique quels "
      "modes de fonctionnement sont autorisés pour le bloc.  "
      "|it|L'attributo modo operativo consentito è la parte del parametro del modo che   "
      "indica quali modi di funzionamento sono consentiti per il blocco.  "
      "|es|El atributo modo permitido es la parte del parámetro de modo que   indica qué modos "
      "de funcionamiento están permitidos para el bloque."_t);
  v.classFlags();
  // The mask 0x8 carries the same number as the AUTO enumerator value 8 in the other mode
  // variables. As in alarmSumBits, the mask equals the OR of the bits defined after it.
  v.bitEnumerated(1, 0x8);
  // The only bit defined, so AUTO is the only mode this variable can show as permitted.
  v.bit(0x8, "AUTO");
  // Read-only in this file, like the actual and normal modes.
  v.handlingR();
  return v.done();
}

// Builds the normal mode. It is an enumeration identical to the target and actual modes.
CDDObject* CAttributeCalculation::CalcAttributes_phys_normal_mode(std::int32_t context,
                                                                  CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Normal Mode  "
      "|de|Normale Betriebsart  "
      "|fr|Mode normal  "
      "|it|Modo operativo normale  "
      "|es|Modo normal"_t);
  v.help(
      "To help an operator select the normal mode of operation from those   available, a "
      "normal mode attribute is provided in the mode parameter.   This attribute may be used "
      "by a human interface application to help   guide the operator in setting the operation "
      "mode of a block. The   normal mode is the desired operating mode of the block.  "
      "|de|Um dem Bediener die Auswahl der normalen Betriebsart unter den verfügbaren   zu "
      "erleichtern, enthält der Betriebsartparameter das Attribut normale Betriebsart.   Eine "
      "Bedienoberfläche kann dieses Attribut nutzen, um den Bediener   beim Einstellen der "
      "Betriebsart eines Blocks zu führen. Die   normale Betriebsart ist die gewünschte "
      "Betriebsart des Blocks.  "
      "|fr|Pour aider l'opérateur à choisir le mode de fonctionnement normal parmi ceux   "
      "disponibles, le paramètre de mode comporte un attribut mode normal.   Une application "
      "d'interface utilisateur peut utiliser cet attribut pour   guider l'opérateur lors du "
      "réglage du mode de fonctionnement d'un bloc. Le   mode normal est le mode de "
      "fonctionnement souhaité du bloc.  "
      "|it|Per aiutare l'operatore a selezionare il modo operativo normale tra quelli   "
      "disponibili, il parametro del modo contiene un attributo modo operativo normale.   "
      "Questo attributo può essere utilizzato da un'interfaccia utente per   guidare "
      "l'operatore nell'impostazione del modo operativo di un blocco. Il   modo operativo "
      "normale è il modo di funzionamento desiderato del blocco.  "
      "|es|Para ayudar al operador a seleccionar el modo de funcionamiento normal entre los   "
      "disponibles, el parámetro de modo contiene un atributo modo normal.   Una aplicación de "
      "interfaz de usuario puede utilizar este atributo para   guiar al operador al ajustar el "
      "modo de funcionamiento de un bloque. El   modo normal es el modo de funcionamiento "
      "deseado del bloque."_t);
  v.classFlags();
  v.enumerated(1, 8);
  v.enumerator(8, "AUTO");
  // Read-only here, even though the help text calls it the desired operating mode that an
  // interface uses to guide the operator.
  v.handlingR();
  return v.done();
}

// Builds the current state alarm sum. It is one of four sum variables that differ only in label
// and help text.
CDDObject* CAttributeCalculation::CalcAttributes_phys_current_state_alarm_sum(std::int32_t context,
                                                                              CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Current State Alarm Sum  "
      "|de|Alarmsumme aktueller Zustand  "
      "|fr|Somme des alarmes état actuel  "
      "|it|Somma allarmi stato attuale  "
      "|es|Suma de alarmas estado actual"_t);
  v.help(
      "The alarm sum of the current alarm state.  "
      "|de|Die Alarmsumme des aktuellen Alarmzustands.  "
      "|fr|La somme des alarmes de l'état d'alarme actuel.  "
      "|it|La somma allarmi dello stato di allarme attuale.  "
      "|es|La suma de alarmas del estado de alarma actual."_t);
  v.classFlags();
  // The type and bits come from alarmSumBits. A change there reaches the current, unacknowledged,
  // unreported and disabled sums together.
  alarmSumBits(v);
  // All four alarm sums are read-only.
  v.handlingR();
  return v.done();
}

// Builds the unacknowledged state alarm sum. Its body matches phys_current_state_alarm_sum except
// for the texts.
CDDObject* CAttributeCalculation::CalcAttributes_phys_unacknowledged_state_alarm_sum(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Unacknowledged State Alarm Sum  "
      "|de|Alarmsumme unquittierter Zustand  "
      "|fr|Somme des alarmes état non acquitté  "
      "|it|Somma allarmi stato non confermato  "
      "|es|Suma de alarmas estado no confirmado"_t);
  v.help(
      "The alarm sum of the unacknowledged alarm state.  "
      "|de|Die Alarmsumme des unquittierten Alarmzustands.  "
      "|fr|La somme des alarmes de l'état d'alarme non acquitté.  "
      "|it|La somma allarmi dello stato di allarme non confermato.  "
      "|es|La suma de alarmas del estado de alarma no confirmado."_t);
  v.classFlags();
  // Uses the same shared bit list, so its values decode the same way as the other three sums.
  alarmSumBits(v);
  v.handlingR();
  return v.done();
}

// Builds the unreported state alarm sum, using the same shared bit list and read-only handling.
CDDObject* CAttributeCalculation::CalcAttributes_phys_unreported_state_alarm_sum(
    std::int32_t context, CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Unreported State Alarm Sum  "
      "|de|Alarmsumme ungemeldeter Zustand  "
      "|fr|Somme des alarmes état non signalé  "
      "|it|Somma allarmi stato non segnalato  "
      "|es|Suma de alarmas estado no notificado"_t);
  v.help(
      "The alarm sum of the unreported alarm state.  "
      "|de|Die Alarmsumme des ungemeldeten Alarmzustands.  "
      "|fr|La somme des alarmes de l'état d'alarme non signalé.  "
      "|it|La somma allarmi dello stato di allarme non segnalato.  "
      "|es|La suma de alarmas del estado de alarma no notificado."_t);
  v.classFlags();
  // Shared with the other three sums, so do not add a bit here for this variable alone; that
  // belongs in alarmSumBits or a separate helper.
  alarmSumBits(v);
  v.handlingR();
  return v.done();
}

// Builds the disabled state alarm sum, the last of the four that share alarmSumBits.
CDDObject* CAttributeCalculation::CalcAttributes_phys_disabled_state_alarm_sum(std::int32_t context,
                                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Disabled State Alarm Sum  "
      "|de|Alarmsumme gesperrter Zustand  "
      "|fr|Somme des alarmes état désactivé  "
      "|it|Somma allarmi stato disattivato  "
      "|es|Suma de alarmas estado desactivado"_t);
  v.help(
      "The alarm sum of the disabled alarm state.  "
      "|de|Die Alarmsumme des gesperrten Alarmzustands.  "
      "|fr|La somme des alarmes de l'état d'alarme désactivé.  "
      "|it|La somma allarmi dello stato di allarme disattivato.  "
      "|es|La suma de alarmas del estado de alarma desactivado."_t);
  v.classFlags();
  // Same call as in the other three sums. Keep it in step if any of them changes.
  alarmSumBits(v);
  v.handlingR();
  return v.done();
}

// Builds the software revision, a read-only text of length 16.
CDDObject* CAttributeCalculation::CalcAttributes_phys_software_rev(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Software Revision  "
      "|de|Software-Revision  "
      "|fr|Révision logiciel  "
      "|it|Versione software  "
      "|es|Revisión de software"_t);
  v.help(
      "This revision corresponds to the software or firmware that is embedded   in the Field "
      "Device.  "
      "|de|Diese Revision entspricht der Software bzw. Firmware, die im Feldgerät   enthalten "
      "ist.  "
      "|fr|Cette révision correspond au logiciel ou au micrologiciel intégré   dans l'appareil "
      "de terrain.  "
      "|it|Questa versione corrisponde al software o al firmware integrato   nell'apparecchio "
      "di campo.  "
      "|es|Esta revisión corresponde al software o firmware integrado   en el aparato de "
      "campo."_t);
  v.classFlags();
  // Unlike phys_hardware_rev's text(16), this call passes a second argument, "?". Any edit that
  // aims to treat the two revisions alike has to account for that difference.
  v.text(16, "?");
  // Read-only; the help text ties the value to the software embedded in the device.
  v.handlingR();
  return v.done();
}

// Builds the hardware revision, a read-only text with the same length as the software revision but
// without the "?" argument.
CDDObject* CAttributeCalculation::CalcAttributes_phys_hardware_rev(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Hardware Revision  "
      "|de|Hardware-Revision  "
      "|fr|Révision matériel  "
      "|it|Versione hardware  "
      "|es|Revisión de hardware"_t);
  v.help(
      "Revision that corresponds to the electronics hardware of the Field Device.  "
      "|de|Revision, die der Elektronik-Hardware des Feldgerätes entspricht.  "
      "|fr|Révision correspondant au matériel électronique de l'appareil de terrain.  "
      "|it|Versione corrispondente all'hardware elettronico dell'apparecchio di campo.  "
      "|es|Revisión que corresponde al hardware electrónico del aparato de campo."_t);
  v.classFlags();
  // Length 16, half the 32 used by the tag description.
  v.text(16);
  v.handlingR();
  // Read-only, like every variable in this file except the strategy, alert key, target mode and
  // tag description.
  return v.done();
}

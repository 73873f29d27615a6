// Physical-block parameters: manufacturer, identity, diagnosis and
// administration, in id order.
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/AttributeCalculation.h"
#include "core/Text.h"
#include "variables/VariableTemplate.h"
#include "variables/standard/ManufacturerTable.h"

namespace {

// The diagnosis bits after "Status OK", shared by the diagnosis value and its
// mask. The four bytes are read as one number, first byte most significant.
struct DiagnosisBit {
  // Each value in the table has exactly one bit set, so a received number can hold several entries
  // at once, combined by OR.
  std::uint32_t value;
  std::string_view description;
  // help defaults to an empty view. Only four entries supply a third string: 0x20000000,
  // 0x80000000, 0x00040000 and 0x00080000. In each, that string holds the closing language part or
  // parts of the description.
  std::string_view help = {};
};
// The table has 16 entries. They start with bits 0 to 7 of the first byte (0x01000000 to
// 0x80000000), then bits 0 to 6 of the second byte (0x00010000 to 0x00400000), then 0x00000080,
// the top bit of the fourth byte. The third byte has no entries. Example: a first byte of 0x20
// with the rest zero reads as 0x20000000, "Failure in measurement". Both the diagnosis value and
// its mask list the bits in this array order.
constexpr DiagnosisBit kDiagnosisBits[] = {
    {0x01000000,
     "Hardware failure electronics."
     "  |de|Hardwarefehler Elektronik."
     "  |fr|Défaut matériel électronique."
     "  |it|Guasto hardware elettronica."
     "  |es|Fallo de hardware en la electrónica."_t},
    {0x02000000,
     "Hardware failure mechanics."
     "  |de|Hardwarefehler Mechanik."
     "  |fr|Défaut matériel mécanique."
     "  |it|Guasto hardware meccanica."
     "   |es|Fallo de hardware en la mecánica."_t},
    {0x04000000,
     "Motor temperature too high."
     "  |de|Motortemperatur zu hoch."
     "  |fr|Température du moteur trop élevée."
     "  |it|Temperatura del motore troppo alta."
     "  |es|Temperatura del motor demasiado alta."_t},
    {0x08000000,
     "Electronics temperature too high."
     "  |de|Elektroniktemperatur zu hoch."
     "  |fr|Température de l'électronique trop élevée."
     "  |it|Temperatura dell'elettronica troppo alta."
     "  |es|Temperatura de la electrónica demasiado alta."_t},
    {0x10000000,
     "Memory checksum error."
     "  |de|Prüfsummenfehler im Speicher."
     "  |fr|Erreur de somme de contrôle de la mémoire."
     "  |it|Errore di checksum della memoria."
     "  |es|Error de suma de comprobación de la memoria."_t},
    {0x20000000,
     "Failure in measurement."
     "  |de|Fehler in der Messung."
     "  |fr|Défaut de mesure."
     "  |it|Errore di misura."
     "  |es|Fallo en la medición."_t,
     "  |es|Fallo en la medición."_t},
    {0x40000000,
     "Device not initialized."
     "  |de|Gerät nicht initialisiert."
     "  |fr|Appareil non initialisé."
     "  |it|Dispositivo non inizializzato."
     "  |es|Aparato no inicializado."_t},
    {0x80000000,
     "Selfcalibration failed."
     "  |de|Selbstkalibrierung fehlgeschlagen."
     "  |fr|Echec de l'autocalibrage."
     "  |it|Autocompensazione errata."
     "  |es|Error en la autocompensación. "_t,
     "  |it|Autocompensazione errata."
     "  |es|Error en la autocompensación."_t},
    {0x00010000,
     "Zero point error (limit position)."
     "  |de|Nullpunktfehler (Endlage)."
     "  |fr|Erreur de point zéro (position de fin de course)."
     "  |it|Errore di punto zero (posizione di fine corsa)."
     "  |es|Error de punto cero (posición final)."_t},
    {0x00020000,
     "Power supply failed."
     "  |de|Ausfall der Hilfsenergie."
     "  |fr|Défaillance de l'alimentation."
     "  |it|Guasto dell'alimentazione."
     "  |es|Fallo de la alimentación."_t},
    {0x00040000,
     "Configuration not valid."
     "  |de|Konfiguration ungültig."
     "  |fr|Configuration non valide."
     "  |it|Configurazione non valida."
     "  |es|Configuración no válida."_t,
     "  |es|Configuración no válida."_t},
    {0x00080000,
     "New start-up (warm startup) carried out."
     "  |de|Wiederanlauf (Warmstart) durchgeführt."
     "  |fr|Nouveau démarrage (démarrage à chaud) effectué."
     "  |it|Nuovo avvio (avvio a caldo) eseguito."
     "  |es|Rearranque (arranque en caliente) realizado. "_t,
     "  |es|Rearranque (arranque en caliente) realizado."_t},
    {0x00100000,
     "Restart (cold startup) carried out."
     "  |de|Neuanlauf (Kaltstart) durchgeführt."
     "  |fr|Redémarrage (démarrage à froid) effectué."
     "  |it|Riavvio (avvio a freddo) eseguito."
     "  |es|Reinicio (arranque en frío) realizado."_t},
    {0x00200000,
     "Maintenance required."
     "  |de|Wartung erforderlich."
     "  |fr|Maintenance nécessaire."
     "  |it|Manutenzione necessaria."
     "  |es|Mantenimiento necesario."_t},
    {0x00400000,
     "Characterization invalid."
     "  |de|Kennlinie ungültig."
     "  |fr|Caractérisation non valide."
     "  |it|Caratterizzazione non valida."
     "  |es|Caracterización no válida. "_t},
    {0x00000080,
     "More information available."
     "  |de|Weitere Informationen verfügbar."
     "  |fr|Informations supplémentaires disponibles."
     "  |it|Ulteriori informazioni disponibili."
     "  |es|Más información disponible."_t},
};

// Reserves room for the table's entries, then adds one bit per entry in array order, passing its
// value, description and help. Diagnosis and diagnosis mask both call it, so an entry added to
// kDiagnosisBits appears in both.
void putDiagnosisBits(VariableTemplate& v) {
  // std::size yields 16 at compile time, so the reservation follows any change to the table's
  // length.
  v.reserveEntries(std::size(kDiagnosisBits));
  for (const DiagnosisBit& bit : kDiagnosisBits) v.bit(bit.value, bit.description, bit.help);
}

}  // namespace

// The manufacturer id is a two-argument-size enumerated value whose entries come from
// putManufacturerEnumerators. Those entries are codes 1 to 113, then 250 to 253, 117 in all. The
// last argument, 17, is kOwnCode in ManufacturerTable.cpp, the only code listed under the vendor's
// own name.
CDDObject* CAttributeCalculation::CalcAttributes_phys_manufacturer_id(std::int32_t context,
                                                                      CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Manufacturer"
      "  |de|Hersteller"
      "  |fr|Fabricant"
      "  |it|Costruttore"
      "  |es|Fabricante"_t);
  v.help(
      "References a specific manufacturer, which is usually a company name,   that is "
      "responsible for the manufacture of this Field Device."
      "  |de|Verweist auf einen bestimmten Hersteller, üblicherweise einen Firmennamen, der für "
      "die Herstellung dieses Feldgeräts verantwortlich ist."
      "  |fr|Désigne un fabricant précis, généralement un nom de société, responsable de la "
      "fabrication de cet appareil de terrain."
      "  |it|Indica un costruttore specifico, di solito il nome di un'azienda, responsabile "
      "della fabbricazione di questo apparecchio di campo."
      "  |es|Hace referencia a un fabricante concreto, normalmente el nombre de una empresa, "
      "responsable de la fabricación de este aparato de campo."_t);
  v.classFlags();
  v.enumerated(2, 0, 17);
  // Every other maker code is shown as "Manufacturer" plus three digits. Example: code 42 gives
  // digits 42/100 = 0, 42/10%10 = 4 and 42%10 = 2, so it shows "Manufacturer 042". Codes 18 and 22
  // are mapped to 5 first, so both show "Manufacturer 005".
  putManufacturerEnumerators(v);
  v.handlingR();
  return v.done();
}

// Device id is text with first argument 16 and a fixed second argument. The serial number below
// uses text(16) with none. Both helps say the host cannot change the value, and both call
// handlingR.
CDDObject* CAttributeCalculation::CalcAttributes_phys_device_id(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Device ID"
      "  |de|Geräte-ID"
      "  |fr|ID de l'appareil"
      "  |it|ID del dispositivo"
      "  |es|ID del aparato"_t);
  v.help(
      "Uniquely identifies the Field Device when combined with the Manufacturer   "
      "Identification and Device Type. Therefore, this variable cannot be   modified by the "
      "Host user."
      "  |de|Identifiziert das Feldgerät zusammen mit der Herstelleridentifikation und dem "
      "Gerätetyp eindeutig. Deshalb kann diese Variable vom Benutzer des Hosts nicht geändert "
      "werden."
      "  |fr|Identifie de manière univoque l'appareil de terrain, en combinaison avec "
      "l'identification du fabricant et le type d'appareil. Cette variable ne peut donc pas "
      "être modifiée par l'utilisateur du système hôte."
      "  |it|Identifica in modo univoco l'apparecchio di campo insieme all'identificazione del "
      "costruttore e al tipo di dispositivo. Pertanto questa variabile non può essere "
      "modificata dall'utente dell'host."
      "  |es|Identifica de forma unívoca el aparato de campo junto con la identificación del "
      "fabricante y el tipo de aparato. Por ello, el usuario del host no puede modificar esta "
      "variable."_t);
  v.classFlags();
  v.text(16, "ORV5X7P");
  v.handlingR();
  return v.done();
}

CDDObject* CAttributeCalculation::CalcAttributes_phys_serial_num(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Device Serial Num"
      "  |de|Geräte-Seriennummer"
      "  |fr|Numéro de série de l'appareil"
      "  |it|Numero di serie del dispositivo"
      "  |es|Número de serie del aparato"_t);
  v.help(
      "Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by "
      "the Host."
      "  |de|Identifiziert das Feldgerät eindeutig. Deshalb kann diese Variable vom Host nicht "
      "geändert werden."
      "  |fr|Identifie de manière univoque l'appareil de terrain. Cette variable ne peut donc "
      "pas être modifiée par le système hôte."
      "  |it|Identifica in modo univoco l'apparecchio di campo. Pertanto questa variabile non "
      "può essere modificata dall'host."
      "  |es|Identifica de forma unívoca el aparato de campo. Por ello, el host no puede "
      "modificar esta variable."_t);
  v.classFlags();
  v.text(16);
  v.handlingR();
  return v.done();
}

// The diagnosis value is bit-enumerated with first argument 4, matching the four bytes that
// kDiagnosisBits reads as one number.
CDDObject* CAttributeCalculation::CalcAttributes_phys_diagnosis(std::int32_t context,
                                                                CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Three blanks before the Italian part.
  v.label(
      "Diagnosis"
      "  |de|Diagnose"
      "  |fr|Diagnostic de l'appareil"
      "   |it|Stato del dispositivo"
      "  |es|Estado del aparato"_t);
  v.help(
      "Detailed status information about the field device's operating condition.   Health of "
      "device (not process)."
      "  |de|Detaillierte Statusinformation über den Betriebszustand des Feldgeräts. Zustand "
      "des Geräts (nicht des Prozesses)."
      "  |fr|Informations d'état détaillées sur les conditions de fonctionnement de l'appareil "
      "de terrain. Etat de l'appareil (et non du process)."
      "  |it|Informazioni dettagliate sullo stato operativo dell'apparecchio di campo. Stato "
      "del dispositivo (non del processo)."
      "  |es|Información de estado detallada sobre las condiciones de funcionamiento del "
      "aparato de campo. Estado del aparato (no del proceso)."_t);
  v.classFlags();
  // The second argument, 0x80000000, is the top bit of the four-byte value, the same bit as the
  // "Selfcalibration failed" entry. The mask passes the same argument.
  v.bitEnumerated(4, 0x80000000);
  // 17 covers "Status OK" plus the 16 table entries. putDiagnosisBits then calls reserveEntries
  // again with 16.
  v.reserveEntries(1 + std::size(kDiagnosisBits));
  // Value 0 has no bit set and is added before the shared bits, so it comes first in the list.
  // Only the diagnosis value has it; the mask lists the 16 table bits alone.
  v.bit(0x00000000,
        "Status OK"
        "  |de|Status OK"
        "  |fr|Etat OK"
        "  |it|Stato OK"
        "  |es|Estado OK"_t);
  putDiagnosisBits(v);
  v.handlingR();
  return v.done();
}

// The mask has the same type and bits as the diagnosis value, without the zero entry. Per its
// help, a set bit marks a supported diagnosis. Example: 0x20000000 | 0x01000000 = 0x21000000 marks
// hardware failure electronics and failure in measurement as supported.
CDDObject* CAttributeCalculation::CalcAttributes_phys_diagnosis_mask(std::int32_t context,
                                                                     CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Three blanks before the German part.
  v.label(
      "Diagnosis Mask"
      "   |de|Diagnosemaske"
      "  |fr|Masque de diagnostic"
      "  |it|Maschera di diagnostica"
      "  |es|Máscara de diagnóstico"_t);
  v.help(
      "Diagnosis Mask: Definition of supported Diagnosis information bits.   0 = not supported, "
      "1 = supported."
      "  |de|Diagnosemaske: Festlegung der unterstützten Bits der Diagnoseinformation. 0 = "
      "nicht unterstützt, 1 = unterstützt."
      "  |fr|Masque de diagnostic : définition des bits d'information de diagnostic pris en "
      "charge. 0 = non pris en charge, 1 = pris en charge."
      "  |it|Maschera di diagnostica: definizione dei bit di informazione diagnostica "
      "supportati. 0 = non supportato, 1 = supportato."
      "  |es|Máscara de diagnóstico: definición de los bits de información de diagnóstico "
      "soportados. 0 = no soportado, 1 = soportado."_t);
  v.classFlags();
  v.bitEnumerated(4, 0x80000000);
  putDiagnosisBits(v);
  v.handlingR();
  return v.done();
}

// The diagnosis extension is plain text with first argument 6 and no bit list. Its help leaves the
// meaning of each bit to the manufacturer.
CDDObject* CAttributeCalculation::CalcAttributes_phys_diagnosis_extension(std::int32_t context,
                                                                          CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Diagnosis Extension"
      "  |de|Diagnose-Erweiterung"
      "  |fr|Extension du diagnostic"
      "  |it|Estensione della diagnostica"
      "  |es|Extensión del diagnóstico"_t);
  v.help(
      "additional manufacturer-specific information of the device, coded   bit-by-bit. More "
      "than one message possible at once."
      "  |de|Zusätzliche herstellerspezifische Information des Geräts, bitweise codiert. "
      "Mehrere Meldungen gleichzeitig möglich."
      "  |fr|Informations supplémentaires de l'appareil, spécifiques au fabricant, codées bit "
      "par bit. Plusieurs messages possibles simultanément."
      "  |it|Informazioni aggiuntive del dispositivo, specifiche del costruttore, codificate "
      "bit per bit. Più messaggi possibili contemporaneamente."
      "  |es|Información adicional del aparato, específica del fabricante, codificada bit a "
      "bit. Es posible más de un mensaje a la vez."_t);
  v.classFlags();
  v.text(6);
  v.handlingR();
  return v.done();
}

// The extension mask is declared with the same text(6) as the extension it describes, so both
// occupy the same length.
CDDObject* CAttributeCalculation::CalcAttributes_phys_diagnosis_extension_mask(std::int32_t context,
                                                                               CDDObject* object) {
  VariableTemplate v(*this, context, object);
  // Three blanks before the Spanish part.
  v.label(
      "Extended Diagnosis Mask"
      "  |de|Maske der Diagnose-Erweiterung"
      "  |fr|Masque de l'extension du diagnostic"
      "  |it|Maschera dell'estensione della diagnostica"
      "   |es|Máscara de la extensión del diagnóstico"_t);
  v.help(
      "Definition of supported Diagnosis extension bits."
      "  |de|Festlegung der unterstützten Bits der Diagnose-Erweiterung."
      "  |fr|Définition des bits d'extension du diagnostic pris en charge."
      "  |it|Definizione dei bit di estensione della diagnostica supportati."
      "  |es|Definición de los bits de extensión del diagnóstico soportados."_t);
  v.classFlags();
  v.text(6);
  v.handlingR();
  return v.done();
}

// Certification is text(16) and calls handlingRW, where the identity and diagnosis entries above
// call handlingR.
CDDObject* CAttributeCalculation::CalcAttributes_phys_device_certification(std::int32_t context,
                                                                           CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Device Certification"
      "  |de|Gerätezertifizierung"
      "  |fr|Certification de l'appareil"
      "  |it|Certificazione del dispositivo"
      "  |es|Certificación del aparato"_t);
  v.help(
      "Certification of the device."
      "  |de|Zertifizierung des Geräts."
      "  |fr|Certification de l'appareil."
      "  |it|Certificazione del dispositivo."
      "  |es|Certificación del aparato."_t);
  v.classFlags();
  v.text(16);
  v.handlingRW();
  return v.done();
}

// Security locking is integer(2, kNoRange, kNoDefault) with handlingRW, like certification. Its
// help says the stored value is a password the host software checks before allowing access to
// parameters.
CDDObject* CAttributeCalculation::CalcAttributes_phys_security_locking(std::int32_t context,
                                                                       CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Security Locking"
      "  |de|Sicherheitsverriegelung"
      "  |fr|Verrouillage de sécurité"
      "  |it|Blocco di sicurezza"
      "  |es|Bloqueo de seguridad"_t);
  v.help(
      "Storage location for a password used by the host software to check   if the device "
      "parameters are accessible."
      "  |de|Speicherplatz für ein Passwort, mit dem die Host-Software prüft, ob die "
      "Geräteparameter zugänglich sind."
      "  |fr|Emplacement de mémoire d'un mot de passe utilisé par le logiciel hôte pour "
      "vérifier si les paramètres de l'appareil sont accessibles."
      "  |it|Posizione di memoria per una password usata dal software host per verificare se i "
      "parametri del dispositivo sono accessibili."
      "  |es|Posición de memoria de una contraseña que utiliza el software del host para "
      "comprobar si los parámetros del aparato son accesibles."_t);
  v.classFlags();
  v.integer(2, kNoRange, kNoDefault);
  v.handlingRW();
  return v.done();
}

// Factory reset is a two-argument-size integer with no enumerators, and it is the only method in
// this file that calls handlingW.
CDDObject* CAttributeCalculation::CalcAttributes_phys_factory_reset(std::int32_t context,
                                                                    CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Factory Reset"
      "  |de|Rücksetzen in Auslieferzustand"
      "  |fr|Remise à l'état de livraison"
      "  |it|Reset allo stato di fornitura"
      "  |es|Reposición al estado original de suministro"_t);
  v.help(
      "Command for setting device for default value."
      "  |de|Befehl zum Rücksetzen des Geräts auf die Werkswerte."
      "  |fr|Commande de remise de l'appareil aux valeurs par défaut."
      "  |it|Comando per riportare il dispositivo ai valori iniziali."
      "  |es|Comando para reponer el aparato a los valores por defecto."_t);
  v.classFlags();
  v.integer(2, kNoRange, kNoDefault);
  v.handlingW();
  return v.done();
}

// Descriptor is text(32) with handlingWE, the same as message below. The two helps differ only in
// the word "specific".
CDDObject* CAttributeCalculation::CalcAttributes_phys_descriptor(std::int32_t context,
                                                                 CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Descriptor"
      "  |de|Beschreibung"
      "  |fr|Description"
      "  |it|Descrizione"
      "  |es|Descripción"_t);
  v.help(
      "Text that is associated with the Field Device. This text can be used   by the user in "
      "any way. There is no specific recommended use."
      "  |de|Text, der dem Feldgerät zugeordnet ist. Der Benutzer kann diesen Text beliebig "
      "verwenden. Es gibt keine bestimmte empfohlene Verwendung."
      "  |fr|Texte associé à l'appareil de terrain. L'utilisateur peut employer ce texte à sa "
      "guise. Il n'y a pas d'utilisation spécifique recommandée."
      "  |it|Testo associato all'apparecchio di campo. L'utente può usare questo testo "
      "liberamente. Non esiste un uso specifico consigliato."
      "  |es|Texto asociado al aparato de campo. El usuario puede utilizar este texto "
      "libremente. No hay ningún uso específico recomendado."_t);
  v.classFlags();
  v.text(32);
  v.handlingWE();
  return v.done();
}

// Message mirrors the descriptor: text(32) and handlingWE, with help stating there is no
// recommended use.
CDDObject* CAttributeCalculation::CalcAttributes_phys_message(std::int32_t context,
                                                              CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Message"
      "  |de|Nachricht"
      "  |fr|Message"
      "  |it|Messaggio"
      "  |es|Mensaje"_t);
  v.help(
      "Text that is associated with the Field Device. This text can be used   by the user in "
      "any way. There is no recommended use."
      "  |de|Text, der dem Feldgerät zugeordnet ist. Der Benutzer kann diesen Text beliebig "
      "verwenden. Es gibt keine empfohlene Verwendung."
      "  |fr|Texte associé à l'appareil de terrain. L'utilisateur peut employer ce texte à sa "
      "guise. Il n'y a pas d'utilisation recommandée."
      "  |it|Testo associato all'apparecchio di campo. L'utente può usare questo testo "
      "liberamente. Non esiste un uso consigliato."
      "  |es|Texto asociado al aparato de campo. El usuario puede utilizar este texto "
      "libremente. No hay ningún uso recomendado."_t);
  v.classFlags();
  v.text(32);
  v.handlingWE();
  return v.done();
}

// The installation date is plain text with first argument 8 rather than a date type, and calls
// handlingWE like the descriptor and message.
CDDObject* CAttributeCalculation::CalcAttributes_phys_install_date(std::int32_t context,
                                                                   CDDObject* object) {
  VariableTemplate v(*this, context, object);
  v.label(
      "Installation Date"
      "  |de|Installationsdatum"
      "  |fr|Date d'installation"
      "  |it|Data di installazione"
      "  |es|Fecha de instalación"_t);
  v.help(
      "Date, on which the device was installed."
      "  |de|Datum, an dem das Gerät installiert wurde."
      "  |fr|Date à laquelle l'appareil a été installé."
      "  |it|Data in cui il dispositivo è stato installato."
      "  |es|Fecha en la que se instaló el aparato."_t);
  v.classFlags();
  v.text(8);
  v.handlingWE();
  return v.done();
}

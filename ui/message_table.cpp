/*
 * Holds the program's texts in three languages in one constant table and finds them by row and
 * language. Callers refer to a row by its number alone, and a row's number is its position in the
 * table: the numbers in the comments are labels the compiler does not check, so a row must be
 * changed in place, not inserted or removed. Ordinary callers go through msg, which takes the
 * language from the options and passes it to messageText, where the bounds are checked. Rows with
 * % conversions serve as printf formats, so the three languages need the same conversions in the
 * same order, as row 97 has %03x and then %02x.
 */
#include "ui/message_table.h"

#include "persist/options.h"

namespace {

// Row by row: French, English, Italian. Runs of blanks inside the menu texts line up the names of the
// shortcut keys in the menu font and are part of the text. Rows holding "?" are not used.
// clang-format off
const char* const table[messageRows][languageCount] = {
    /*   0 */ {" VEXMIR %s - Emulateur de tous les ordinateurs 8 bits Thomson",
               " VEXMIR %s - Emulator of all Thomson 8 bit computers",
               " VEXMIR %s - Emulatore di tutti i computer 8 bit Thomson"},
    /*   1 */ {"VEXMIR - Version %s",
               "VEXMIR - Version %s",
               "VEXMIR - Versione %s"},
    /*   2 */ {"Emulateur du Thomson MO5 pour Linux.",
               "Emulator of the Thomson MO5 for Linux.",
               "Emulatore del Thomson MO5 per Linux."},
    /*   3 */ {"Page du projet : le README.md de VEXMIR",
               "Project page: the README.md of VEXMIR",
               "Pagina del progetto: il README.md di VEXMIR"},
    /*   4 */ {"Ecrit par l'équipe VEXMIR\n"
               "Traduction italienne : l'équipe VEXMIR",
               "Written by the VEXMIR team\n"
               "Italian translation: the VEXMIR team",
               "Scritto dal team VEXMIR\n"
               "Traduzione italiana: il team VEXMIR"},
    /*   5 */ {"Licence",
               "License",
               "Licenza"},
    /*   6 */ {"VEXMIR est un logiciel gratuit. Vous pouvez le copier et le distribuer librement et sans "
               "frais, tel quel. Il est fourni sans aucune garantie : ses auteurs ne promettent ni qu'il "
               "fonctionne, ni qu'il convienne à un usage particulier, et déclinent toute responsabilité "
               "pour les dommages ou pertes de données que son emploi pourrait causer. Vous l'utilisez à "
               "vos risques.\n"
               "\n"
               "VEXMIR est destiné à un usage privé uniquement : étudier, préserver et faire revivre chez "
               "soi les programmes du Thomson MO5. Toute utilisation commerciale, comme sa vente, sa "
               "location ou sa présentation payante, demande l'accord écrit préalable de l'équipe VEXMIR. "
               "Ne l'utilisez pas pour faire tourner des programmes que vous n'avez pas le droit "
               "d'utiliser.\n"
               "\n"
               "Les fichiers créés avec VEXMIR (cassettes, disquettes, états, copies d'écran) ne peuvent "
               "être publiés qu'avec l'accord des détenteurs des droits sur les programmes qu'ils "
               "contiennent. Ils ne doivent pas être vendus, ni laisser croire que l'équipe VEXMIR les a "
               "faits ou les approuve.\n"
               "\n"
               "VEXMIR ne peut être redistribué que complet, avec cette licence et ses sources, et "
               "gratuitement. Une version modifiée doit l'indiquer clairement, garder cette licence et "
               "porter un autre nom, afin que personne ne la confonde avec l'original.",
               "VEXMIR is freeware. You may copy it and distribute it freely and free of charge, as it "
               "is. It comes without any warranty: its authors do not promise that it works or that it "
               "suits any particular purpose, and they accept no liability for any damage or loss of data "
               "that its use may cause. You use it at your own risk.\n"
               "\n"
               "VEXMIR is meant for private purposes only: to study, preserve and enjoy the programs of "
               "the Thomson MO5 at home. Any commercial use, such as selling it, renting it or showing it "
               "for a fee, needs the prior written consent of the VEXMIR team. Do not use it to run "
               "programs that you have no right to use.\n"
               "\n"
               "Files made with VEXMIR (tapes, disks, snapshots, screenshots) may be published only with "
               "the consent of those who hold the rights to the programs they contain. They must not be "
               "sold, nor suggest that the VEXMIR team made or endorses them.\n"
               "\n"
               "VEXMIR may be redistributed only whole, with this license and its sources, and free of "
               "charge. A modified version must say so clearly, keep this license and bear another name, "
               "so that nobody mistakes it for the original.",
               "VEXMIR è un programma gratuito. Potete copiarlo e distribuirlo liberamente e senza costi, "
               "così com'è. È fornito senza alcuna garanzia: i suoi autori non promettono che funzioni né "
               "che sia adatto a uno scopo particolare, e non rispondono di alcun danno o perdita di dati "
               "che il suo uso possa causare. Lo usate a vostro rischio.\n"
               "\n"
               "VEXMIR è destinato esclusivamente a scopi privati: studiare, conservare e far rivivere a "
               "casa i programmi del Thomson MO5. Qualsiasi uso commerciale, come la vendita, il noleggio "
               "o la presentazione a pagamento, richiede il consenso scritto preventivo del team VEXMIR. "
               "Non usatelo per eseguire programmi che non avete il diritto di usare.\n"
               "\n"
               "I file creati con VEXMIR (nastri, dischi, snapshot, screenshot) possono essere pubblicati "
               "solo con il consenso di chi detiene i diritti sui programmi che contengono. Non devono "
               "essere venduti, né far credere che il team VEXMIR li abbia realizzati o li approvi.\n"
               "\n"
               "VEXMIR può essere ridistribuito solo completo, con questa licenza e i suoi sorgenti, e "
               "gratuitamente. Una versione modificata deve dichiararlo chiaramente, conservare questa "
               "licenza e portare un altro nome, perché nessuno la confonda con l'originale."},
    /*   7 */ {" Aide de VEXMIR",
               " VEXMIR Help",
               " Guida di VEXMIR"},
    /*   8 */ {" A propos de VEXMIR",
               " About VEXMIR",
               " A proposito di VEXMIR"},
    /*   9 */ {"?", "?", "?"},
    /*  10 */ {"&Fichier",
               "&File",
               "&File"},
    /*  11 */ {"Supports amovibles...",
               "Removable media...",
               "Supporti rimovibili..."},
    /*  12 */ {"Copier l' écran...          F12",
               "Save screenshot...     F12",
               "Salva screenshot...             F12"},
    /*  13 */ {"Sauver état actuel...    F11",
               "Save snapshot...        F11",
               "Salva snapshot attuale...   F11"},
    /*  14 */ {"Restaurer état...           F8",
               "Restore snapshot...   F8",
               "Ripristina snapshot...         F8"},
    /*  15 */ {"Simuler le clavier...",
               "Simulate keyboard...",
               "Simulare la tastiera..."},
    /*  16 */ {"Pause processeur       Pause",
               "Processor pause        Pause",
               "Pausa del processore         Pause"},
    /*  17 */ {"Initialisation prog.      Echap",
               "Reset program           Esc",
               "Reset del programma        Esc"},
    /*  18 */ {"Démarrage à froid      Arrêt Défil",
               "Hard reset                  Scroll Lock",
               "Reset hardware                   Bloc Scorr"},
    /*  19 */ {"Quitter",
               "Exit",
               "Esci"},
    /*  20 */ {"Options",
               "Options",
               "Opzioni"},
    /*  21 */ {"Supports amovibles",
               "Removable media",
               "Supporti rimovibili"},
    /*  22 */ {"Autres options...",
               "Other options...",
               "Altre opzioni..."},
    /*  23 */ {"Outils",
               "Tools",
               "Strumenti"},
    /*  24 */ {"Clavier...",
               "Keyboard...",
               "Tastiera..."},
    /*  25 */ {"Manettes...",
               "Joysticks...",
               "Joysticks..."},
    /*  26 */ {"Mise au point...     F9",
               "Debugger...     F9",
               "Debugger...            F9"},
    /*  27 */ {"&Aide",
               "&Help",
               "&Aiuto"},
    /*  28 */ {"Aide de VEXMIR...",
               "VEXMIR help...",
               "Aiuto su VEXMIR..."},
    /*  29 */ {"A propos de VEXMIR...",
               "About VEXMIR...",
               "A proposito di VEXMIR..."},
    /*  30 */ {"?", "?", "?"},
    /*  31 */ {"?", "?", "?"},
    /*  32 */ {"?", "?", "?"},
    /*  33 */ {"?", "?", "?"},
    /*  34 */ {"?", "?", "?"},
    /*  35 */ {"?", "?", "?"},
    /*  36 */ {"?", "?", "?"},
    /*  37 */ {"?", "?", "?"},
    /*  38 */ {"?", "?", "?"},
    /*  39 */ {"La ROM ne correspond pas",
               "ROM does not match",
               "La ROM non corrisponde"},
    /*  40 */ {" Mise au point de VEXMIR",
               " VEXMIR debugger",
               " Debugger di VEXMIR"},
    /*  41 */ {"Registres du 6809 (cases modifiables)",
               "6809 registers (boxes are editable)",
               "Registri del 6809 (caselle modificabili)"},
    /*  42 */ {"Modifier",
               "Modify",
               "Modifica"},
    /*  43 */ {"Restaurer",
               "Restore",
               "Ripristina"},
    /*  44 */ {"?", "?", "?"},
    /*  45 */ {"Registres matériels",
               "Hardware registers",
               "Registri hardware"},
    /*  46 */ {"Désassemblage à l'adresse PC",
               "Disassembly at PC address",
               "Disassemblato all'indirizzo PC"},
    /*  47 */ {"Exécution",
               "Execution",
               "Esecuzione"},
    /*  48 */ {"Arrêt",
               "Stop",
               "Ferma"},
    /*  49 */ {"Exécuter",
               "Exec",
               "Esegui"},
    /*  50 */ {"Type d'arrêt :",
               "Break type :",
               "Tipo di arresto:"},
    /*  51 */ {"A",
               "At",
               "A"},
    /*  52 */ {"Lancer",
               "Go",
               "Vai"},
    /*  53 */ {"Pas à pas",
               "Next step",
               "Passo successivo"},
    /*  54 */ {"Pas à pas principal",
               "Step over",
               "Passo senza entrare"},
    /*  55 */ {"Désassemblage - Vidage hexadécimal - Modification de la RAM",
               "Disassembly - Hexadecimal dump - Ram modification",
               "Disassemblato - Dump esadecimale - Modifica della RAM"},
    /*  56 */ {"Adresse",
               "Address",
               "Indirizzo"},
    /*  57 */ {"Valeur",
               "Value",
               "Valore"},
    /*  58 */ {"Actualiser",
               "Refresh",
               "Aggiorna"},
    /*  59 */ {"Modifier",
               "Modify",
               "Modifica"},
    /*  60 */ {"Dans toutes les listes : double-clic pour copier la sélection dans le presse-papiers",
               "In every listboxes : double-clic to copy selected data to clipboard",
               "In tutti gli elenchi: doppio clic per copiare i dati selezionati negli appunti"},
    /*  61 */ {"?", "?", "?"},
    /*  62 */ {"Vidéo",
               "Video",
               "Video"},
    /*  63 */ {"Ligne courante",
               "Current line",
               "Riga corrente"},
    /*  64 */ {"Colonne courante",
               "Current column",
               "Colonna corrente"},
    /*  65 */ {" Page",
               " Page",
               " Pagina"},
    /*  66 */ {"Commutation des pages mémoire",
               "Memory page switches",
               "Commutazione delle pagine di memoria"},
    /*  67 */ {"ROM système",
               "System rom",
               "ROM di sistema"},
    /*  68 */ {"ROM interne",
               "Internal rom",
               "ROM interna"},
    /*  69 */ {"Banque RAM",
               "Ram bank",
               "Banco RAM"},
    /*  70 */ {"RAM vidéo",
               "Video ram",
               "RAM video"},
    /*  71 */ {"ROM cartouche",
               "Cartridge rom",
               "ROM cartuccia"},
    /*  72 */ {"ROM contrôleur",
               "Controller rom",
               "ROM controller"},
    /*  73 */ {"Fichier binaire",
               "Binary file",
               "File binario"},
    /*  74 */ {"Adresses",
               "Addresses",
               "Indirizzi"},
    /*  75 */ {"Réglage des couleurs et du son",
               "Color and sound tuning",
               "Regolazione dei colori e del suono"},
    /*  76 */ {"Correction gamma",
               "Gamma adjustment",
               "Correzione gamma"},
    /*  77 */ {"Volume sonore",
               "Sound volume",
               "Volume audio"},
    /*  78 */ {"?", "?", "?"},
    /*  79 */ {"?", "?", "?"},
    /*  80 */ {" - Correspondance du clavier PC",
               " - PC keyboard mapping",
               " - Mappatura della tastiera PC"},
    /*  81 */ {"Pour modifier la correspondance du clavier PC :",
               "To change the PC keyboard map :",
               "Per modificare la mappatura della tastiera PC:"},
    /*  82 */ {"Cliquez sur une case, puis appuyez sur la touche PC voulue",
               "Click a box, then press the corresponding PC key",
               "Fare clic su una casella, poi premere il tasto PC desiderato"},
    /*  83 */ {"N'utilisez ni les touches que le bureau se réserve, ni les raccourcis de vexmir.",
               "Don't use keys your desktop keeps for itself, nor vexmir shortcuts.",
               "Non usare i tasti riservati dal desktop, né le scorciatoie di vexmir."},
    /*  84 */ {" VEXMIR - émulation des manettes",
               " VEXMIR - joysticks emulation",
               " VEXMIR - emulazione dei joystick"},
    /*  85 */ {"Manette n°1",
               "Joystick #1",
               "Joystick n. 1"},
    /*  86 */ {"Haut",
               "Up",
               "Su"},
    /*  87 */ {"Gauche",
               "Left",
               "Sinistra"},
    /*  88 */ {"Droite",
               "Right",
               "Destra"},
    /*  89 */ {"Bas",
               "Down",
               "Giù"},
    /*  90 */ {"Manette n°0",
               "Joystick #0",
               "Joystick n. 0"},
    /*  91 */ {"Rétablir la correspondance par défaut",
               "Restore default mapping",
               "Ripristina la mappatura predefinita"},
    /*  92 */ {"Annuler",
               "Cancel",
               "Annulla"},
    /*  93 */ {"Tir",
               "Fire",
               "Fuoco"},
    /*  94 */ {"Clavier",
               "Keyboard",
               "Tastiera"},
    /*  95 */ {"non émulée",
               "not emulated",
               "non emulato"},
    /*  96 */ {"nom de touche inconnu",
               "unknown key text",
               "nome del tasto sconosciuto"},
    /*  97 */ {"La touche PC %03x est déjà utilisée. Si vous cliquez sur OK, la touche\n"
               "de code &H%02x ne sera plus émulée.",
               "This %03x PC key is already in use. If you click OK, the key\n"
               "with scancode &H%02x will not be emulated any longer.",
               "Il tasto PC %03x è già in uso. Se si fa clic su OK, il tasto\n"
               "con codice &H%02x non sarà più emulato."},
    /*  98 */ {"Touche Thomson",
               "Thomson key",
               "Tasto Thomson"},
    /*  99 */ {"Touche PC",
               "PC key",
               "Tasto PC"},
    /* 100 */ {" VEXMIR - Anomalie",
               " VEXMIR - Warning",
               " VEXMIR - Attenzione"},
    /* 101 */ {" VEXMIR - Erreur fatale",
               " VEXMIR - Fatal error",
               " VEXMIR - Errore fatale"},
    /* 102 */ {" VEXMIR - Confirmation",
               " VEXMIR - Acknowlegment",
               " VEXMIR - Conferma"},
    /* 103 */ {"Copier dans le presse-papiers",
               "Copy to clipboard",
               "Copia negli appunti"},
    /* 104 */ {"Inclure la colonne de droite ?",
               "Including right column ?",
               "Includere la colonna di destra?"},
    /* 105 */ {"Code operation 6809 invalide\n"
               "Le processeur est mis en pause",
               "Illegal 6809 operation code\n"
               "Processor paused",
               "Codice operazione 6809 illegale\n"
               "Processore in pausa"},
    /* 106 */ {"Redémarrage nécessaire - Voulez-vous continuer ?",
               "Reboot needed - Do you want to continue ?",
               "Riavvio richiesto - Continuare ?"},
    /* 107 */ {"Si l'anomalie persiste, réinititialisez\n"
               "l'ordinateur émulé ou modifiez les\n"
               "options avant de cliquer sur OK",
               "In case of repetitive warning,\n"
               "reset emulated computer or modify\n"
               "options settings before clicking OK",
               "Nel caso l'errore persistesse,\n"
               "riavviare l'emulatore o modificare\n"
               "le opzioni prima di premere OK"},
    /* 108 */ {"Erreur d'accès au presse-papiers",
               "Clipboard access error",
               "Errore di accesso agli appunti"},
    /* 109 */ {"?", "?", "?"},
    /* 110 */ {"Echec de l'enregistrement de la fenêtre",
               "Window registration failed",
               "Registrazione della finestra non riuscita"},
    /* 111 */ {"Echec de la création de la fenêtre",
               "Window creation failed",
               "Creazione della finestra non riuscita"},
    /* 112 */ {"Echec de CreateDIBSection",
               "CreateDIBSection failed",
               "CreateDIBSection non riuscita"},
    /* 113 */ {"?", "?", "?"},
    /* 114 */ {"Erreur d'ouverture du fichier cartouche",
               "Cartridge file open error",
               "Errore di apertura del file della cartuccia"},
    /* 115 */ {"Cartouche incompatible avec l'ordinateur émulé",
               "Cartridge not compatible with the emulated computer",
               "Cartuccia non compatibile con il computer emulato"},
    /* 116 */ {"Contrôleur de disquettes non sélectionné",
               "Disk controller not selected",
               "Controller dei dischi non selezionato"},
    /* 117 */ {"Erreur d'ouverture du fichier .fd\n"
               "(inaccessible ou en lecture seule)",
               ".fd file open error\n"
               "(not accessible or read-only)",
               "Errore di apertura del file .fd\n"
               "(non accessibile o di sola lettura)"},
    /* 118 */ {"Erreur de lecture du fichier .fd",
               ".fd file read error",
               "Errore di lettura del file .fd"},
    /* 119 */ {"Erreur d'accès au secteur",
               "Sector access error",
               "Errore di accesso al settore"},
    /* 120 */ {"Fin de la cassette. Rembobinez-la.",
               "End of tape. Please rewind.",
               "Fine del nastro. Riavvolgerlo."},
    /* 121 */ {"Erreur d'ouverture du fichier K7\n"
               "(introuvable ou en lecture seule)",
               "K7 file open error\n"
               "(not found or read-only flag set)",
               "Errore di apertura del file K7\n"
               "(non trovato o di sola lettura)"},
    /* 122 */ {"Erreur de lecture du fichier K7",
               "K7 file read error",
               "Errore di lettura del file K7"},
    /* 123 */ {"Lecteur de cassettes non sélectionné",
               "Tape device not selected",
               "Registratore a cassette non selezionato"},
    /* 124 */ {"Fichier K7 non ouvert",
               "K7 file not opened",
               "File K7 non aperto"},
    /* 125 */ {"La K7 est protégée en écriture",
               "K7 is write protected",
               "La K7 è protetta da scrittura"},
    /* 126 */ {"Erreur d'écriture du fichier K7",
               "K7 file write error",
               "Errore di scrittura del file K7"},
    /* 127 */ {"Le lecteur de cassettes est vide",
               "Tape unit is empty",
               "Il registratore a cassette è vuoto"},
    /* 128 */ {"Erreur d'ouverture du fichier .sd\n"
               "(inaccessible ou en lecture seule)",
               ".sd file open error\n"
               "(not accessible or read-only)",
               "Errore di apertura del file .sd\n"
               "(non accessibile o di sola lettura)"},
    /* 129 */ {"Erreur d'ouverture du fichier .cf\n"
               "(inaccessible ou en lecture seule)",
               ".cf file open error\n"
               "(not accessible or read-only)",
               "Errore di apertura del file .cf\n"
               "(non accessibile o di sola lettura)"},
    /* 130 */ {"Formater l'unité de disquette ?",
               "OK to format disk unit ?",
               "Formattare l'unità disco?"},
    /* 131 */ {"?", "?", "?"},
    /* 132 */ {"Nouvelle copie d'écran enregistrée",
               "New screenshot saved",
               "Nuovo screenshot salvato"},
    /* 133 */ {"Le numéro maximal de copie d'écran est 99",
               "Maximum screenshot number is 99",
               "Il numero massimo di screenshot è 99"},
    /* 134 */ {"Erreur de copie d'écran",
               "Screenshot error",
               "Errore dello screenshot"},
    /* 135 */ {"Nouvel état enregistré",
               "New snapshot saved",
               "Nuovo snapshot salvato"},
    /* 136 */ {"Le numéro maximal d'état enregistré est 99",
               "Maximum snapshot number is 99",
               "Il numero massimo di snapshot è 99"},
    /* 137 */ {"Erreur de fichier d'état",
               "Snapshot error",
               "Errore dello snapshot"},
    /* 138 */ {"Etat restauré",
               "Snapshot loaded",
               "Snapshot caricato"},
    /* 139 */ {"?", "?", "?"},
    /* 140 */ {" Lecteur de cassettes VEXMIR",
               " VEXMIR tape unit",
               " Registratore a cassette VEXMIR"},
    /* 141 */ {"Lecture seule",
               "Read only",
               "Sola lettura"},
    /* 142 */ {"Charger .k7",
               "Load .k7",
               "Carica .k7"},
    /* 143 */ {"Retirer .k7",
               "Unload .k7",
               "Rimuovi .k7"},
    /* 144 */ {"?", "?", "?"},
    /* 145 */ {"?", "?", "?"},
    /* 146 */ {"?", "?", "?"},
    /* 147 */ {"?", "?", "?"},
    /* 148 */ {"?", "?", "?"},
    /* 149 */ {"?", "?", "?"},
    /* 150 */ {" Réglages de VEXMIR",
               " VEXMIR settings",
               " Impostazioni di VEXMIR"},
    /* 151 */ {"Langue",
               "Language",
               "Lingua"},
    /* 152 */ {"Français",
               "French",
               "Francese"},
    /* 153 */ {"Anglais",
               "English",
               "Inglese"},
    /* 154 */ {"Italien",
               "Italian",
               "Italiano"},
    /* 155 */ {"Allemand",
               "German",
               "Tedesco"},
    /* 156 */ {"Espagnol",
               "Spanish",
               "Spagnolo"},
    /* 157 */ {"Extension mémoire",
               "Memory expansion",
               "Espansione di memoria"},
    /* 158 */ {"Protection en écriture",
               "Write protection",
               "Protezione da scrittura"},
    /* 159 */ {"disquette",
               "disk",
               "disco"},
    /* 160 */ {"cassette",
               "tape",
               "nastro"},
    /* 161 */ {"Contrôleur",
               "Controller",
               "Controller"},
    /* 162 */ {"Aucun",
               "None",
               "Nessuno"},
    /* 163 */ {"CQ90-028", "CQ90-028", "CQ90-028"},
    /* 164 */ {"CD90-015", "CD90-015", "CD90-015"},
    /* 165 */ {"CD90-640", "CD90-640", "CD90-640"},
    /* 166 */ {"CD90-351", "CD90-351", "CD90-351"},
    /* 167 */ {"KT62-470", "KT62-470", "KT62-470"},
    /* 168 */ {"KT62-471", "KT62-471", "KT62-471"},
    /* 169 */ {"Périphériques",
               "Devices",
               "Periferiche"},
    /* 170 */ {"Haut-parleur",
               "Speaker",
               "Altoparlante"},
    /* 171 */ {"Manettes",
               "Joystick",
               "Joystick"},
    /* 172 */ {"Crayon optique",
               "Lightpen",
               "Penna ottica"},
    /* 173 */ {"Souris",
               "Mouse",
               "Mouse"},
    /* 174 */ {"Lecteur de cassettes",
               "Tape unit",
               "Registratore a cassette"},
    /* 175 */ {"Synthétiseur",
               "Synthesizer",
               "Sintetizzatore"},
    /* 176 */ {"Copie d'écran",
               "Screenshot",
               "Screenshot"},
    /* 177 */ {"ajouter la",
               "add the",
               "aggiungere il"},
    /* 178 */ {"bordure",
               "border",
               "bordo"},
    /* 179 */ {"", "", ""},
    /* 180 */ {"Carte mémoire",
               "Memory card",
               "Scheda di memoria"},
    /* 181 */ {"Facteur de zoom",
               "Zoom factor",
               "Fattore di zoom"},
    /* 182 */ {" Largeur",
               " Width",
               " Larghezza"},
    /* 183 */ {"% de 672 pixels",
               "% of 672 pixels",
               "% di 672 pixel"},
    /* 184 */ {" Hauteur",
               " Height",
               " Altezza"},
    /* 185 */ {"% de 432 pixels",
               "% of 432 pixels",
               "% di 432 pixel"},
    /* 186 */ {"Processeur 6809",
               "6809 processor",
               "Processore 6809"},
    /* 187 */ {"Arrêt sur code opération invalide",
               "Stop on invalid operation code",
               "Arresto su codice operativo non valido"},
    /* 188 */ {"Pavé numérique du PC",
               "PC numeric keyboard",
               "Tastierino numerico del PC"},
    /* 189 */ {"Emule les manettes Thomson",
               "Emulates Thomson joysticks",
               "Emula i joystick Thomson"},
    /* 190 */ {"Emule le pavé numérique",
               "Emulates numeric keypad",
               "Emula il tastierino numerico"},
    /* 191 */ {"Ordinateur",
               "Computer",
               "Computer"},
    /* 192 */ {"MO5E allemand",
               "German MO5E",
               "MO5E tedesco"},
    /* 193 */ {"PC128 italien",
               "Italian PC128",
               "PC128 italiano"},
    /* 194 */ {"TO7 allemand",
               "German TO7",
               "TO7 tedesco"},
    /* 195 */ {"TO7/70 allemand/arabe",
               "German/Arab TO7/70",
               "TO7/70 tedesco/arabo"},
    /* 196 */ {"TO9 allemand",
               "German TO9",
               "TO9 tedesco"},
    /* 197 */ {"Valeurs par défaut",
               "Restore default",
               "Ripristina predefiniti"},
    /* 198 */ {"Annuler",
               "Cancel",
               "Annulla"},
    /* 199 */ {"Appliquer",
               "Apply",
               "Applica"},
    /* 200 */ {" Supports amovibles VEXMIR",
               " VEXMIR removable media",
               " Supporti rimovibili VEXMIR"},
    /* 201 */ {"Charger",
               "Load",
               "Carica"},
    /* 202 */ {"Retirer",
               "Unload",
               "Rimuovi"},
    /* 203 */ {"Fichiers images",
               "Image files",
               "File immagine"},
    /* 204 */ {"Cartouche (.rom)",
               "Cartridge (.rom)",
               "Cartuccia (.rom)"},
    /* 205 */ {"Cassette (.k7) - Cochez la case pour autoriser l'écriture.",
               "Tape (.k7) - Check the box to enable writing.",
               "Nastro (.k7) - Spuntare la casella per abilitare la scrittura."},
    /* 206 */ {"Disquettes (.fd, .qd, .sap) - Cochez la case pour autoriser l'écriture.",
               "Disks (.fd, .qd, .sap) - Check the box to enable writing.",
               "Dischi (.fd, .qd, .sap) - Spuntare la casella per abilitare la scrittura."},
    /* 207 */ {"Fichier carte SD (.sd)",
               "SD card file (.sd)",
               "File della scheda SD (.sd)"},
    /* 208 */ {"Fichier carte CF (.cf)",
               "CF card file (.cf)",
               "File della scheda CF (.cf)"},
    /* 209 */ {"Périphériques",
               "Devices",
               "Periferiche"},
    /* 210 */ {"Lecteur de cassettes",
               "Tape device",
               "Registratore a cassette"},
    /* 211 */ {"Lecteurs de disquettes",
               "Disk drives",
               "Unità disco"},
    /* 212 */ {"Interface SDVANT",
               "SDVANT interface",
               "Interfaccia SDVANT"},
    /* 213 */ {"Interface SDVAN",
               "SDVAN interface",
               "Interfaccia SDVAN"},
    /* 214 */ {"Interface CFVANT",
               "CFVANT interface",
               "Interfaccia CFVANT"},
    /* 215 */ {"Interface CFVAN",
               "CFVAN interface",
               "Interfaccia CFVAN"},
    /* 216 */ {"?", "?", "?"},
    /* 217 */ {"Lecteur de disquettes non connecté",
               "Disk drive not connected",
               "Unità disco non collegata"},
    /* 218 */ {"Pas de cassette",
               "No tape",
               "Nessun nastro"},
    /* 219 */ {"Cassette vide ou incompatible",
               "Empty or incompatible tape",
               "Nastro vuoto o incompatibile"},
    /* 220 */ {" Simulation du clavier VEXMIR",
               " VEXMIR keyboard simulation",
               " Simulazione della tastiera VEXMIR"},
    /* 221 */ {"Fichier texte à envoyer",
               "Text file to send",
               "File di testo da inviare"},
    /* 222 */ {"Parcourir...",
               "Browse...",
               "Sfoglia..."},
    /* 223 */ {"Deux façons de simuler le clavier sont disponibles :\n"
               "- Copiez du texte dans le presse-papiers et cliquez sur 'Simuler avec le "
               "presse-papiers'.\n"
               "- Choisissez un fichier texte dans la case ci-dessus et cliquez sur 'Simuler avec le "
               "fichier texte'.",
               "Two keyboard simulation ways are available :\n"
               "- Copy some text to the clipboard and click 'Simulate with the clipboard'.\n"
               "- Select a text file in the box above and click 'Simulate with the text file'.",
               "Sono disponibili due modi di simulare la tastiera:\n"
               "- Copiare del testo negli appunti e fare clic su 'Simula con gli appunti'.\n"
               "- Selezionare un file di testo nella casella qui sopra e fare clic su 'Simula con il file "
               "di testo'."},
    /* 224 */ {"Rafraîchir l'affichage après chaque touche",
               "Refresh display after every keystroke",
               "Aggiorna lo schermo dopo ogni tasto"},
    /* 225 */ {"Après chaque nouvelle ligne (plus rapide)",
               "After every new line (faster)",
               "Dopo ogni nuova riga (più veloce)"},
    /* 226 */ {"Choisissez un fichier texte.",
               "Select a text file.",
               "Selezionare un file di testo."},
    /* 227 */ {"Quitter",
               "Quit",
               "Esci"},
    /* 228 */ {"Simuler avec le presse-papiers",
               "Simulate with the clipboard",
               "Simula con gli appunti"},
    /* 229 */ {"Simuler avec le fichier texte",
               "Simulate with the text file",
               "Simula con il file di testo"},
    /* 230 */ {"?", "?", "?"},
    /* 231 */ {" VEXMIR - Manettes",
               " VEXMIR - Joysticks",
               " VEXMIR - Joystick"},
    /* 232 */ {"?", "?", "?"},
    /* 233 */ {" VEXMIR - Clavier Thomson",
               " VEXMIR - Thomson keyboard",
               " VEXMIR - Tastiera Thomson"},
    /* 234 */ {"Relâchez le bouton de la souris hors de la touche pour la laisser enfoncée.\n"
               "\n"
               "Cliquez hors des touches pour modifier la correspondance du clavier PC.",
               "Release the mouse button outside the key to let it down.\n"
               "\n"
               "Click outside the keys to change the PC keyboard mapping.",
               "Rilasciare il pulsante del mouse fuori dal tasto per lasciarlo premuto.\n"
               "\n"
               "Fare clic fuori dai tasti per modificare la mappatura della tastiera PC."},
    /* 235 */ {"?", "?", "?"},
    /* 236 */ {"?", "?", "?"},
    /* 237 */ {"?", "?", "?"},
    /* 238 */ {"?", "?", "?"},
    /* 239 */ {"?", "?", "?"},
    /* 240 */ {"ce n'est pas un fichier ordinaire",
               "not a regular file",
               "non è un file regolare"},
    /* 241 */ {"trop grand",
               "too large",
               "troppo grande"},
    /* 242 */ {"vide",
               "empty",
               "vuoto"},
    /* 243 */ {"Erreur d'ouverture du fichier K7\n"
               "(ce n'est pas un fichier ordinaire)",
               "K7 file open error\n"
               "(not a regular file)",
               "Errore di apertura del file K7\n"
               "(non è un file regolare)"},
    /* 244 */ {"Erreur de lecture du fichier K7\n"
               "(fichier trop grand)",
               "K7 file read error\n"
               "(file too large)",
               "Errore di lettura del file K7\n"
               "(file troppo grande)"},
    /* 245 */ {"Erreur d'ouverture du fichier cartouche\n"
               "(ce n'est pas un fichier ordinaire)",
               "Cartridge file open error\n"
               "(not a regular file)",
               "Errore di apertura del file della cartuccia\n"
               "(non è un file regolare)"},
    /* 246 */ {"Erreur d'ouverture du fichier cartouche\n"
               "(fichier vide)",
               "Cartridge file open error\n"
               "(empty file)",
               "Errore di apertura del file della cartuccia\n"
               "(file vuoto)"},
    /* 247 */ {"La cassette est pleine (16 Mo au plus) :\n"
               "la suite n'est pas enregistrée",
               "The tape is full (16 MB at most):\n"
               "what follows is not saved",
               "Il nastro è pieno (16 MB al massimo):\n"
               "il seguito non viene salvato"},
    /* 248 */ {"Erreur d'écriture du fichier vexmir.ini\n"
               "Les réglages modifiés sont perdus",
               "vexmir.ini file write error\n"
               "The changed settings are lost",
               "Errore di scrittura del file vexmir.ini\n"
               "Le impostazioni modificate sono perse"},
    /* 249 */ {"L'image de la cassette n'a pas pu être écrite dans son fichier.\n"
               "Ses modifications seront perdues.\n"
               "Continuer ?",
               "The tape image could not be written to its file.\n"
               "Its changes will be lost.\n"
               "Continue ?",
               "Non è stato possibile scrivere l'immagine del nastro nel suo file.\n"
               "Le sue modifiche andranno perse.\n"
               "Continuare?"},
    /* 250 */ {"Aucune touche PC choisie : cliquez sur la case, puis appuyez sur la touche PC.",
               "No PC key chosen: click the box, then press the PC key.",
               "Nessun tasto PC scelto: fare clic sulla casella, poi premere il tasto PC."},
    /* 251 */ {"Le programme émulé n'attend plus de touche : la simulation du clavier est arrêtée.",
               "The emulated program does not wait for keys: keyboard simulation stopped.",
               "Il programma emulato non attende tasti: simulazione della tastiera interrotta."},
    /* 252 */ {"?", "?", "?"},
    /* 253 */ {"Bouton 2",
               "Button 2",
               "Pulsante 2"},
    /* 254 */ {"Shift DROITE",
               "Right Shift",
               "Shift destro"},
    /* 255 */ {"?", "?", "?"},
    /* 256 */ {"?", "?", "?"},
    /* 257 */ {"?", "?", "?"},
    /* 258 */ {"?", "?", "?"},
    /* 259 */ {"?", "?", "?"},
    /* 260 */ {"?", "?", "?"},
    /* 261 */ {"?", "?", "?"},
    /* 262 */ {"?", "?", "?"},
    /* 263 */ {"?", "?", "?"},
    /* 264 */ {"?", "?", "?"},
    /* 265 */ {"?", "?", "?"},
    /* 266 */ {"?", "?", "?"},
    /* 267 */ {"?", "?", "?"},
    /* 268 */ {"?", "?", "?"},
    /* 269 */ {"?", "?", "?"},
    /* 270 */ {"%s\nVEXMIR ne sait pas ouvrir ce genre de fichier.\nIl ouvre les fichiers %s",
               "%s\nVEXMIR cannot open this kind of file.\nIt opens the files %s",
               "%s\nVEXMIR non sa aprire questo tipo di file.\nApre i file %s"},
    /* 271 */ {"La sortie du son n'a pas pu être ouverte.\nVEXMIR fonctionne sans le son, au rythme de l'horloge.",
               "The sound output could not be opened.\nVEXMIR runs without sound, at the pace of the clock.",
               "Impossibile aprire l'uscita audio.\nVEXMIR funziona senza suono, al ritmo dell'orologio."},
    /* 272 */ {"?", "?", "?"},
    /* 273 */ {"?", "?", "?"},
    /* 274 */ {"?", "?", "?"},
    /* 275 */ {"?", "?", "?"},
    /* 276 */ {"?", "?", "?"},
    /* 277 */ {"?", "?", "?"},
    /* 278 */ {"?", "?", "?"},
    /* 279 */ {"?", "?", "?"},
    /* 280 */ {"?", "?", "?"},
    /* 281 */ {"?", "?", "?"},
    /* 282 */ {"?", "?", "?"},
    /* 283 */ {"?", "?", "?"},
    /* 284 */ {"?", "?", "?"},
    /* 285 */ {"?", "?", "?"},
    /* 286 */ {"?", "?", "?"},
    /* 287 */ {"?", "?", "?"},
    /* 288 */ {"?", "?", "?"},
    /* 289 */ {"?", "?", "?"},
    /* 290 */ {"L'image de la disquette n'a pas pu être écrite dans son fichier.\n"
               "Ses modifications seront perdues.\n"
               "Continuer ?",
               "The disk image could not be written to its file.\n"
               "Its changes will be lost.\n"
               "Continue ?",
               "Non è stato possibile scrivere l'immagine del disco nel suo file.\n"
               "Le sue modifiche andranno perse.\n"
               "Continuare?"},
    /* 291 */ {"Erreur d'ouverture du fichier .fd\n"
               "(ce n'est pas un fichier ordinaire)",
               ".fd file open error\n"
               "(not a regular file)",
               "Errore di apertura del file .fd\n"
               "(non è un file regolare)"},
    /* 292 */ {"?", "?", "?"},
    /* 293 */ {"?", "?", "?"},
    /* 294 */ {"?", "?", "?"},
    /* 295 */ {"?", "?", "?"},
    /* 296 */ {"?", "?", "?"},
    /* 297 */ {"?", "?", "?"},
    /* 298 */ {"?", "?", "?"},
    /* 299 */ {"?", "?", "?"},
    /* 300 */ {"Revenir de 5 s        Ctrl+Retour arrière",
               "Rewind 5 s        Ctrl+Backspace",
               "Riavvolgi 5 s        Ctrl+Backspace"},
    /* 301 */ {"Ce fichier n'est pas un état VEXMIR.",
               "This file is not a VEXMIR snapshot.",
               "Questo file non è uno snapshot di VEXMIR."},
    /* 302 */ {"Ce fichier est incomplet : il est plus court que l'état qu'il annonce.",
               "This file is incomplete: it is shorter than the snapshot it declares.",
               "Questo file è incompleto: è più corto dello snapshot che dichiara."},
    /* 303 */ {"Cet état contient une valeur hors limites :",
               "This snapshot holds a value out of range:",
               "Questo snapshot contiene un valore fuori dai limiti:"},
    /* 304 */ {"Lecture du fichier impossible.",
               "The file cannot be read.",
               "Impossibile leggere il file."},
    /* 305 */ {"Ecriture du fichier impossible.",
               "The file cannot be written.",
               "Impossibile scrivere il file."},
    /* 306 */ {"Le chemin d'un support est trop long pour un état (259 caractères au plus).",
               "The path of a medium is too long for a snapshot (259 characters at most).",
               "Il percorso di un supporto è troppo lungo per uno snapshot (259 caratteri al massimo)."},
    /* 307 */ {"Un fichier RAM contient exactement 49152 octets.",
               "A RAM file holds exactly 49152 bytes.",
               "Un file RAM contiene esattamente 49152 byte."},
    /* 308 */ {"Cet état a été enregistré avec une autre cartouche : montez cette cartouche,\n"
               "puis restaurez l'état à nouveau.",
               "This snapshot was saved with another cartridge: mount that cartridge,\n"
               "then restore the snapshot again.",
               "Questo snapshot è stato salvato con un'altra cartuccia: inserite quella cartuccia,\n"
               "poi ripristinate di nuovo lo snapshot."},
    /* 309 */ {"La cassette ou la disquette en cours n'a pas pu être réécrite dans son fichier :\n"
               "la restauration la remplacerait.",
               "The tape or the disk in use could not be written back to its file:\n"
               "restoring would replace it.",
               "La cassetta o il dischetto in uso non ha potuto essere riscritto nel suo file:\n"
               "il ripristino lo sostituirebbe."},
    /* 310 */ {"Ce fichier existe déjà. Le remplacer ?",
               "This file already exists. Replace it?",
               "Questo file esiste già. Sostituirlo?"},
    /* 311 */ {"Le fichier n'a pas pu être écrit",
               "The file could not be written",
               "Impossibile scrivere il file"},
    /* 312 */ {"L'adresse de fin est inférieure à l'adresse de début",
               "The end address is below the start address",
               "L'indirizzo finale è inferiore all'indirizzo iniziale"},
    /* 313 */ {"Ligne %d de %s non comprise : elle est laissée de côté",
               "Line %d of %s is not understood and is left out",
               "Riga %d di %s non compresa: viene lasciata da parte"},
    /* 314 */ {"?", "?", "?"},
    /* 315 */ {"?", "?", "?"},
    /* 316 */ {"?", "?", "?"},
    /* 317 */ {"?", "?", "?"},
    /* 318 */ {"?", "?", "?"},
    /* 319 */ {"?", "?", "?"},
    /* 320 */ {"Turbo        F7",
               "Warp        F7",
               "Turbo        F7"},
    /* 321 */ {"×%s",
               "×%s",
               "×%s"},
    /* 322 */ {"?", "?", "?"},
    /* 323 */ {"?", "?", "?"},
    /* 324 */ {"?", "?", "?"},
    /* 325 */ {"?", "?", "?"},
    /* 326 */ {"?", "?", "?"},
    /* 327 */ {"?", "?", "?"},
    /* 328 */ {"?", "?", "?"},
    /* 329 */ {"?", "?", "?"},
    /* 330 */ {"OK",
               "OK",
               "OK"},
    /* 331 */ {"Oui",
               "Yes",
               "Sì"},
    /* 332 */ {"Non",
               "No",
               "No"},
    /* 333 */ {"?", "?", "?"},
    /* 334 */ {"?", "?", "?"},
    /* 335 */ {"?", "?", "?"},
    /* 336 */ {"?", "?", "?"},
    /* 337 */ {"?", "?", "?"},
    /* 338 */ {"?", "?", "?"},
    /* 339 */ {"?", "?", "?"},
    /* 340 */ {"C'est un dossier, pas un fichier.",
               "This is a folder, not a file.",
               "Questa è una cartella, non un file."},
    /* 341 */ {"Erreur d'ouverture du fichier K7\n"
               "(c'est un dossier)",
               "K7 file open error\n"
               "(it is a folder)",
               "Errore di apertura del file K7\n"
               "(è una cartella)"},
    /* 342 */ {"Erreur d'ouverture du fichier cartouche\n"
               "(c'est un dossier)",
               "Cartridge file open error\n"
               "(it is a folder)",
               "Errore di apertura del file della cartuccia\n"
               "(è una cartella)"},
    /* 343 */ {"Erreur d'ouverture du fichier .fd\n"
               "(c'est un dossier)",
               ".fd file open error\n"
               "(it is a folder)",
               "Errore di apertura del file .fd\n"
               "(è una cartella)"},
    /* 344 */ {"C'est un dossier, pas un fichier d'état.",
               "This is a folder, not a snapshot file.",
               "Questa è una cartella, non un file di snapshot."},
    /* 345 */ {"Erreur d'ouverture de l'archive .sap\n"
               "(introuvable ou illisible)\n"
               "Le lecteur reste tel qu'il était.",
               ".sap archive open error\n"
               "(not found or not readable)\n"
               "The drive stays as it was.",
               "Errore di apertura dell'archivio .sap\n"
               "(non trovato o non leggibile)\n"
               "L'unità resta com'era."},
    /* 346 */ {"Erreur d'ouverture de l'archive .sap\n"
               "(c'est un dossier)\n"
               "Le lecteur reste tel qu'il était.",
               ".sap archive open error\n"
               "(it is a folder)\n"
               "The drive stays as it was.",
               "Errore di apertura dell'archivio .sap\n"
               "(è una cartella)\n"
               "L'unità resta com'era."},
    /* 347 */ {"Erreur d'ouverture de l'archive .sap\n"
               "(ce n'est pas un fichier ordinaire)\n"
               "Le lecteur reste tel qu'il était.",
               ".sap archive open error\n"
               "(not a regular file)\n"
               "The drive stays as it was.",
               "Errore di apertura dell'archivio .sap\n"
               "(non è un file regolare)\n"
               "L'unità resta com'era."},
    /* 348 */ {"L'archive .sap est vide.\n"
               "Le lecteur reste tel qu'il était.",
               "The .sap archive is empty.\n"
               "The drive stays as it was.",
               "L'archivio .sap è vuoto.\n"
               "L'unità resta com'era."},
    /* 349 */ {"Ce fichier n'est pas une archive SAP : il n'en a pas l'en-tête.\n"
               "Le lecteur reste tel qu'il était.",
               "This file is not a SAP archive: it lacks the archive's header.\n"
               "The drive stays as it was.",
               "Questo file non è un archivio SAP: non ne ha l'intestazione.\n"
               "L'unità resta com'era."},
    /* 350 */ {"Cette archive SAP est d'un format que VEXMIR ne lit pas\n"
               "(il lit les faces de 80 pistes de 256 octets et de 40 pistes de 128 octets).\n"
               "Le lecteur reste tel qu'il était.",
               "This SAP archive is of a format VEXMIR does not read\n"
               "(it reads faces of 80 tracks of 256 bytes and of 40 tracks of 128 bytes).\n"
               "The drive stays as it was.",
               "Questo archivio SAP è di un formato che VEXMIR non legge\n"
               "(legge facce di 80 tracce da 256 byte e di 40 tracce da 128 byte).\n"
               "L'unità resta com'era."},
    /* 351 */ {"L'archive SAP est tronquée : des secteurs manquent à sa fin.\n"
               "Le lecteur reste tel qu'il était.",
               "The SAP archive is cut short: sectors are missing at its end.\n"
               "The drive stays as it was.",
               "L'archivio SAP è troncato: mancano dei settori alla sua fine.\n"
               "L'unità resta com'era."},
    /* 352 */ {"L'image disquette de l'archive SAP n'a pas pu être écrite à côté d'elle\n"
               "(le dossier refuse-t-il les nouveaux fichiers ?).\n"
               "Le lecteur reste tel qu'il était.",
               "The disk image of the SAP archive could not be written beside it\n"
               "(does the folder refuse new files?).\n"
               "The drive stays as it was.",
               "Non è stato possibile scrivere l'immagine del disco dell'archivio SAP accanto ad esso\n"
               "(la cartella rifiuta i nuovi file?).\n"
               "L'unità resta com'era."},
    /* 353 */ {"?", "?", "?"},
    /* 354 */ {"?", "?", "?"},
    /* 355 */ {"?", "?", "?"},
    /* 356 */ {"?", "?", "?"},
    /* 357 */ {"?", "?", "?"},
    /* 358 */ {"?", "?", "?"},
    /* 359 */ {"?", "?", "?"},
    /* 360 */ {"Cliquez sur un fichier pour placer la cassette à son début",
               "Click a file to put the tape at its start",
               "Fare clic su un file per portare il nastro al suo inizio"},
    /* 361 */ {"Touches du PC",
               "PC keys",
               "Tasti del PC"},
    /* 362 */ {"Par position (jeux)",
               "By position (games)",
               "Per posizione (giochi)"},
    /* 363 */ {"Par caractère (BASIC)",
               "By character (BASIC)",
               "Per carattere (BASIC)"},
    /* 364 */ {"Image",
               "Picture",
               "Immagine"},
    /* 365 */ {"Format 4:3 en fenêtre",
               "4:3 shape in a window",
               "Formato 4:3 in finestra"},
    /* 366 */ {"Format 4:3 en plein écran",
               "4:3 shape in full screen",
               "Formato 4:3 a schermo intero"},
    /* 367 */ {"Pixels entiers",
               "Whole pixels",
               "Pixel interi"},
    /* 368 */ {"Image lissée",
               "Smooth picture",
               "Immagine smussata"},
    /* 369 */ {"Avis",
               "Notices",
               "Avvisi"},
    /* 370 */ {"Avis courants sans boîte",
               "Routine notices without boxes",
               "Avvisi di routine senza finestre"},
    /* 371 */ {"Montrer la pause",
               "Show the pause",
               "Mostrare la pausa"},
    /* 372 */ {" - En pause",
               " - Paused",
               " - In pausa"},
    /* 373 */ {"PAUSE",
               "PAUSED",
               "PAUSA"},
    /* 374 */ {"?", "?", "?"},
    /* 375 */ {"?", "?", "?"},
    /* 376 */ {"?", "?", "?"},
    /* 377 */ {"?", "?", "?"},
    /* 378 */ {"?", "?", "?"},
    /* 379 */ {"?", "?", "?"},
    /* 380 */ {"?", "?", "?"},
    /* 381 */ {"?", "?", "?"},
    /* 382 */ {"?", "?", "?"},
    /* 383 */ {"?", "?", "?"},
    /* 384 */ {"?", "?", "?"},
    /* 385 */ {"?", "?", "?"},
    /* 386 */ {"?", "?", "?"},
    /* 387 */ {"?", "?", "?"},
    /* 388 */ {"?", "?", "?"},
    /* 389 */ {"?", "?", "?"},
    /* 390 */ {"?", "?", "?"},
    /* 391 */ {"?", "?", "?"},
    /* 392 */ {"?", "?", "?"},
    /* 393 */ {"?", "?", "?"},
    /* 394 */ {"?", "?", "?"},
    /* 395 */ {"?", "?", "?"},
    /* 396 */ {"?", "?", "?"},
    /* 397 */ {"?", "?", "?"},
    /* 398 */ {"?", "?", "?"},
    /* 399 */ {"?", "?", "?"},
    /* 400 */ {"L'image de la carte SD n'a pas pu être écrite dans son fichier.\n"
               "Ses modifications seront perdues.\n"
               "Continuer ?",
               "The SD card image could not be written to its file.\n"
               "Its changes will be lost.\n"
               "Continue ?",
               "Non è stato possibile scrivere l'immagine della scheda SD nel suo file.\n"
               "Le sue modifiche andranno perse.\n"
               "Continuare?"},
    /* 401 */ {"Erreur d'ouverture du fichier .sd\n"
               "(ce n'est pas un fichier ordinaire)",
               ".sd file open error\n"
               "(not a regular file)",
               "Errore di apertura del file .sd\n"
               "(non è un file regolare)"},
    /* 402 */ {"Erreur de lecture du fichier .sd\n"
               "(fichier trop grand : 2 Go au plus)",
               ".sd file read error\n"
               "(file too large: 2 GB at most)",
               "Errore di lettura del file .sd\n"
               "(file troppo grande: 2 GB al massimo)"},
    /* 403 */ {"Erreur d'ouverture du fichier .sd\n"
               "(chemin trop long : 259 caractères au plus)",
               ".sd file open error\n"
               "(path too long: 259 characters at most)",
               "Errore di apertura del file .sd\n"
               "(percorso troppo lungo: 259 caratteri al massimo)"},
    /* 404 */ {"?", "?", "?"},
    /* 405 */ {"La carte SD en cours n'a pas pu être réécrite dans son fichier :\n"
               "la restauration la remplacerait.",
               "The SD card in use could not be written back to its file:\n"
               "restoring would replace it.",
               "La scheda SD in uso non ha potuto essere riscritta nel suo file:\n"
               "il ripristino la sostituirebbe."},
    /* 406 */ {"Le fichier .sd est ouvert en écriture par un autre programme :\n"
               "la carte SD n'est pas chargée",
               "The .sd file is open for writing in another program:\n"
               "the SD card is not loaded",
               "Il file .sd è aperto in scrittura in un altro programma:\n"
               "la scheda SD non è caricata"},
    /* 407 */ {"Erreur d'ouverture du fichier .sd\n"
               "(c'est un dossier)",
               ".sd file open error\n"
               "(it is a folder)",
               "Errore di apertura del file .sd\n"
               "(è una cartella)"},
    /* 408 */ {"La carte SD doit être écrite dans %s,\n"
               "un fichier que l'instantané chargé a nommé, pas vous.\n"
               "L'écrire ?",
               "The SD card is to be written to %s,\n"
               "a file named by the snapshot you loaded, not by you.\n"
               "Write it?",
               "La scheda SD deve essere scritta in %s,\n"
               "un file nominato dall'istantanea caricata, non da voi.\n"
               "Scriverla?"},
    /* 409 */ {"L'instantané nomme comme carte SD un fichier qui n'est pas une image de carte :\n"
               "aucune carte SD n'est montée.",
               "The snapshot names as its SD card a file that is no card image:\n"
               "no SD card is mounted.",
               "L'istantanea nomina come scheda SD un file che non è un'immagine di scheda:\n"
               "nessuna scheda SD è montata."},
    /* 410 */ {"?", "?", "?"},
    /* 411 */ {"?", "?", "?"},
    /* 412 */ {"?", "?", "?"},
    /* 413 */ {"?", "?", "?"},
    /* 414 */ {"?", "?", "?"},
    /* 415 */ {"?", "?", "?"},
    /* 416 */ {"?", "?", "?"},
    /* 417 */ {"?", "?", "?"},
    /* 418 */ {"?", "?", "?"},
    /* 419 */ {"?", "?", "?"},
    /* 420 */ {"Démarrer le programme des fichiers ouverts",
               "Start the program of the files opened",
               "Avviare il programma dei file aperti"},
    /* 421 */ {"Fichiers ouverts",
               "Files opened",
               "File aperti"},
    /* 422 */ {"Charger et lancer...",
               "Load and run...",
               "Carica ed esegui..."},
    /* 423 */ {"Fichiers récents",
               "Recent files",
               "File recenti"},
    /* 424 */ {"(aucun)",
               "(none)",
               "(nessuno)"},
    /* 425 */ {"Effacer la liste",
               "Clear the list",
               "Svuota l'elenco"},
    /* 426 */ {"%s\n"
               "n'existe plus : il est retiré de la liste des fichiers récents.",
               "%s\n"
               "is gone: it is taken off the list of recent files.",
               "%s\n"
               "non esiste più: è tolto dall'elenco dei file recenti."},
    /* 427 */ {"Une disquette ne démarre qu'avec un contrôleur de disquettes :\n"
               "choisissez-en un dans les options (sa ROM dans un dossier des ROM),\n"
               "puis faites un redémarrage à froid.",
               "A disk starts only with a disk controller:\n"
               "choose one in the options (its ROM in a firmware folder),\n"
               "then do a hard reset.",
               "Un dischetto parte solo con un controller per dischetti:\n"
               "sceglietene uno nelle opzioni (la sua ROM in una cartella delle ROM),\n"
               "poi fate un riavvio a freddo."},
    /* 428 */ {"Le programme de la cassette n'est pas lancé : une cartouche est branchée,\n"
               "et son programme tourne à la place du BASIC. Retirez la cartouche\n"
               "(Supports amovibles) pour lancer celui de la cassette.",
               "The program of the tape is not started: a cartridge is plugged in,\n"
               "and its program runs instead of BASIC. Take the cartridge out\n"
               "(Removable media) to run the tape's.",
               "Il programma della cassetta non viene avviato: è inserita una cartuccia,\n"
               "e il suo programma gira al posto del BASIC. Togliete la cartuccia\n"
               "(Supporti rimovibili) per avviare quello della cassetta."},
    /* 429 */ {"Le dossier %s\n"
               "ne peut être ni créé ni ouvert (%s) :\n"
               "le programme démarre dans le dossier courant.",
               "The folder %s\n"
               "cannot be made or entered (%s):\n"
               "the program starts in the current folder.",
               "La cartella %s\n"
               "non può essere creata né aperta (%s):\n"
               "il programma parte nella cartella corrente."},
    /* 430 */ {"?", "?", "?"},
    /* 431 */ {"?", "?", "?"},
    /* 432 */ {"?", "?", "?"},
    /* 433 */ {"?", "?", "?"},
    /* 434 */ {"?", "?", "?"},
    /* 435 */ {"?", "?", "?"},
    /* 436 */ {"?", "?", "?"},
    /* 437 */ {"?", "?", "?"},
    /* 438 */ {"?", "?", "?"},
    /* 439 */ {"?", "?", "?"},
    /* 440 */ {"Points d'arrêt et de surveillance",
               "Breakpoints and watchpoints",
               "Punti di arresto e di controllo"},
    /* 441 */ {"Ajouter",
               "Add",
               "Aggiungi"},
    /* 442 */ {"Changer",
               "Change",
               "Cambia"},
    /* 443 */ {"Retirer",
               "Remove",
               "Rimuovi"},
    /* 444 */ {"Jusqu'à",
               "To",
               "Fino a"},
    /* 445 */ {"Condition",
               "Condition",
               "Condizione"},
    /* 446 */ {"Passages",
               "Hits",
               "Passaggi"},
    /* 447 */ {"Symboles...",
               "Symbols...",
               "Simboli..."},
    /* 448 */ {"Trace",
               "Trace",
               "Traccia"},
    /* 449 */ {"Dernières instructions",
               "Last instructions",
               "Ultime istruzioni"},
    /* 450 */ {"Jusqu'au curseur",
               "Run to cursor",
               "Fino al cursore"},
    /* 451 */ {"Sortie de routine",
               "Step out",
               "Esci dalla routine"},
    /* 452 */ {"Arrêt sur %s",
               "Stopped by %s",
               "Fermato da %s"},
    /* 453 */ {"%s : %d symboles",
               "%s: %d symbols",
               "%s: %d simboli"},
    /* 454 */ {"%s ne contient aucun symbole : ce n'est ni un listing de l'assembleur ni un fichier de lignes NOM = $ADRESSE",
               "%s holds no symbol: it is neither a listing of the assembler nor a file of NAME = $ADDR lines",
               "%s non contiene alcun simbolo: non è né un listato dell'assemblatore né un file di righe NOME = $INDIRIZZO"},
    /* 455 */ {"« %s » : il faut un registre (A, B, D, X, Y, U, S, PC, DP, CC) ou la mémoire comme [$2000]",
               "\"%s\": expected a register (A, B, D, X, Y, U, S, PC, DP, CC) or memory such as [$2000]",
               "\"%s\": serve un registro (A, B, D, X, Y, U, S, PC, DP, CC) o la memoria come [$2000]"},
    /* 456 */ {"« %s » : il faut une comparaison : ==, !=, <, <=, >, >=",
               "\"%s\": expected a comparison: ==, !=, <, <=, >, >=",
               "\"%s\": serve un confronto: ==, !=, <, <=, >, >="},
    /* 457 */ {"« %s » : il faut une valeur comme $41, 65, 'A' ou un nom",
               "\"%s\": expected a value such as $41, 65, 'A' or a name",
               "\"%s\": serve un valore come $41, 65, 'A' o un nome"},
    /* 458 */ {"« %s » n'est pas un nom connu : chargez d'abord les symboles, ou donnez l'adresse en hexadécimal",
               "\"%s\" is no known name: load the symbols first, or give the address in hexadecimal",
               "\"%s\" non è un nome conosciuto: caricate prima i simboli, o date l'indirizzo in esadecimale"},
    /* 459 */ {"« %s » ne tient pas dans %s",
               "\"%s\" does not fit in %s",
               "\"%s\" non entra in %s"},
    /* 460 */ {"Le fichier K7 est ouvert en écriture par un autre programme :\n"
               "la cassette reste protégée en écriture",
               "The K7 file is open for writing in another program:\n"
               "the tape stays write-protected",
               "Il file K7 è aperto in scrittura in un altro programma:\n"
               "il nastro resta protetto da scrittura"},
    /* 461 */ {"Le fichier .fd est ouvert en écriture par un autre programme :\n"
               "la disquette reste protégée en écriture",
               "The .fd file is open for writing in another program:\n"
               "the disk stays write-protected",
               "Il file .fd è aperto in scrittura in un altro programma:\n"
               "il disco resta protetto da scrittura"},
    /* 462 */ {"Erreur d'ouverture du fichier K7\n"
               "(chemin de plus de 259 caractères)",
               "K7 file open error\n"
               "(path longer than 259 characters)",
               "Errore di apertura del file K7\n"
               "(percorso di oltre 259 caratteri)"},
    /* 463 */ {"Le texte est trop long pour la simulation du clavier :\n"
               "%s caractères, %s au plus.",
               "The text is too long for the keyboard simulation:\n"
               "%s characters, %s at most.",
               "Il testo è troppo lungo per la simulazione della tastiera:\n"
               "%s caratteri, %s al massimo."},
    /* 464 */ {"Le fichier texte est trop long pour la simulation du clavier :\n"
               "%s octets, pour %s caractères au plus.",
               "The text file is too long for the keyboard simulation:\n"
               "%s bytes, for %s characters at most.",
               "Il file di testo è troppo lungo per la simulazione della tastiera:\n"
               "%s byte, per %s caratteri al massimo."},
    /* 465 */ {"Le dossier %s ne peut pas être parcouru (%s).\n"
               "Les fichiers de ROM qu'il contient ne sont pas utilisés.",
               "The folder %s cannot be searched (%s).\n"
               "The ROM files in it are not used.",
               "La cartella %s non può essere esplorata (%s).\n"
               "I file ROM che contiene non vengono usati."},
    /* 466 */ {"La cassette doit être écrite dans %s,\n"
               "un fichier que l'instantané chargé a nommé, pas vous.\n"
               "L'écrire ?",
               "The tape is to be written to %s,\n"
               "a file named by the snapshot you loaded, not by you.\n"
               "Write it?",
               "Il nastro deve essere scritto in %s,\n"
               "un file nominato dall'istantanea caricata, non da voi.\n"
               "Scriverlo?"},
    /* 467 */ {"La disquette doit être écrite dans %s,\n"
               "un fichier que l'instantané chargé a nommé, pas vous.\n"
               "L'écrire ?",
               "The disk is to be written to %s,\n"
               "a file named by the snapshot you loaded, not by you.\n"
               "Write it?",
               "Il disco deve essere scritto in %s,\n"
               "un file nominato dall'istantanea caricata, non da voi.\n"
               "Scriverlo?"},
    /* 468 */ {"L'instantané nomme comme cassette un fichier qui n'est pas une cassette :\n"
               "aucune cassette n'est montée.",
               "The snapshot names as its tape a file that is no tape:\n"
               "no tape is mounted.",
               "L'istantanea nomina come nastro un file che non è un nastro:\n"
               "nessun nastro è montato."},
    /* 469 */ {"L'instantané nomme comme disquette un fichier qui n'est pas une disquette :\n"
               "aucune disquette n'est montée.",
               "The snapshot names as its disk a file that is no disk:\n"
               "no disk is mounted.",
               "L'istantanea nomina come disco un file che non è un disco:\n"
               "nessun disco è montato."},
    /* 470 */ {"La mémoire manque pour lire cet instantané.",
               "There is not enough memory to read this snapshot.",
               "Non c'è abbastanza memoria per leggere questa istantanea."},
    /* 471 */ {"?", "?", "?"},
    /* 472 */ {"?", "?", "?"},
    /* 473 */ {"?", "?", "?"},
    /* 474 */ {"?", "?", "?"},
    /* 475 */ {"?", "?", "?"},
    /* 476 */ {"?", "?", "?"},
    /* 477 */ {"?", "?", "?"},
    /* 478 */ {"?", "?", "?"},
    /* 479 */ {"?", "?", "?"},
    /* 480 */ {"?", "?", "?"},
    /* 481 */ {"?", "?", "?"},
    /* 482 */ {"?", "?", "?"},
    /* 483 */ {"?", "?", "?"},
    /* 484 */ {"?", "?", "?"},
    /* 485 */ {"?", "?", "?"},
    /* 486 */ {"?", "?", "?"},
    /* 487 */ {"?", "?", "?"},
    /* 488 */ {"?", "?", "?"},
    /* 489 */ {"?", "?", "?"},
    /* 490 */ {"C'est %s, pas %s.", "This is %s, not %s.", "Questo è %s, non %s."},
    /* 491 */ {"un fichier vide", "an empty file", "un file vuoto"},
    /* 492 */ {"un fichier texte", "a text file", "un file di testo"},
    /* 493 */ {"un fichier son WAV", "a WAV sound file", "un file audio WAV"},
    /* 494 */ {"une image PNG", "a PNG picture", "un'immagine PNG"},
    /* 495 */ {"une image BMP", "a BMP picture", "un'immagine BMP"},
    /* 496 */ {"une image JPEG", "a JPEG picture", "un'immagine JPEG"},
    /* 497 */ {"une image GIF", "a GIF picture", "un'immagine GIF"},
    /* 498 */ {"une archive ZIP", "a ZIP archive", "un archivio ZIP"},
    /* 499 */ {"une archive de disquette SAP", "a SAP disk archive", "un archivio di dischetto SAP"},
    /* 500 */ {"un fichier d'état", "a snapshot file", "un file di snapshot"},
    /* 501 */ {"une image de cassette K7", "a K7 tape image", "un'immagine di cassetta K7"},
    /* 502 */ {"un listing BASIC", "a BASIC listing", "un listato BASIC"},
    /* 503 */ {"une image de disquette", "a floppy disk image", "un'immagine di dischetto"},
    /* 504 */ {"une archive SAP", "a SAP archive", "un archivio SAP"},
    /* 505 */ {"une image de cartouche", "a cartridge image", "un'immagine di cartuccia"},
    /* 506 */ {"une image de carte SD", "an SD card image", "un'immagine di scheda SD"},
    /* 507 */ {"un fichier d'état", "a snapshot file", "un file di snapshot"},
    /* 508 */ {"un fichier de mémoire vive", "a RAM file", "un file di RAM"},
    /* 509 */ {"Rien n'a été chargé à sa place.",
               "Nothing has been loaded in its place.",
               "Nulla è stato caricato al suo posto."},
    /* 510 */ {"Ouvrir...",
               "Open...",
               "Apri..."},
    /* 511 */ {"Déposez des fichiers du MO5 sur la page, ou ouvrez-les (%s) : leur programme démarre. "
               "Ils restent dans ce navigateur.",
               "Drop MO5 files on the page, or open them (%s): their program starts. They stay in this "
               "browser.",
               "Trascinate dei file dell'MO5 sulla pagina, o apriteli (%s): il loro programma parte. "
               "Restano in questo browser."},
    /* 512 */ {"Votre mo5.rom...",
               "Your mo5.rom...",
               "Il vostro mo5.rom..."},
    /* 513 */ {"Oublier mo5.rom",
               "Forget mo5.rom",
               "Dimentica mo5.rom"},
    /* 514 */ {"Nouvelle cassette",
               "New tape",
               "Nuova cassetta"},
    /* 515 */ {"écriture",
               "writable",
               "scrivibile"},
    /* 516 */ {"Télécharger :",
               "Download:",
               "Scarica:"},
    /* 517 */ {"Cassette",
               "Tape",
               "Cassetta"},
    /* 518 */ {"Disquette",
               "Disk",
               "Dischetto"},
    /* 519 */ {"Etat",
               "Snapshot",
               "Snapshot"},
    /* 520 */ {"Copie d'écran",
               "Screenshot",
               "Screenshot"},
    /* 521 */ {"Initialisation",
               "Reset",
               "Reset"},
    /* 522 */ {"Démarrage à froid",
               "Hard reset",
               "Reset hardware"},
    /* 523 */ {"Pause",
               "Pause",
               "Pausa"},
    /* 524 */ {"Le son démarre au premier clic ou à la première touche sur la page.",
               "The sound starts at the first click or key on the page.",
               "Il suono parte al primo clic o al primo tasto sulla pagina."},
    /* 525 */ {"Rien à télécharger : aucun support de ce genre n'est monté.",
               "Nothing to download: no such medium is mounted.",
               "Niente da scaricare: nessun supporto di questo tipo è montato."},
    /* 526 */ {"L'adresse de la page demande %s :\n"
               "seul un fichier de ce genre placé à côté de la page est chargé (un nom simple, comme "
               "jeu.k7).",
               "The page's address asks for %s:\n"
               "only a file of that kind beside the page is loaded (a plain name, such as game.k7).",
               "L'indirizzo della pagina chiede %s:\n"
               "viene caricato solo un file di quel tipo posto accanto alla pagina (un nome semplice, come "
               "gioco.k7)."},
    /* 527 */ {"%s\n"
               "n'a pas pu être lu à côté de la page (%s).",
               "%s\n"
               "could not be fetched from beside the page (%s).",
               "%s\n"
               "non ha potuto essere letto accanto alla pagina (%s)."},
    /* 528 */ {"%s contient ce que le MO5 y a écrit depuis son dernier téléchargement.\n"
               "Le télécharger avant qu'il soit remplacé ?",
               "%s holds what the MO5 wrote on it since it was last downloaded.\n"
               "Download it before it is replaced?",
               "%s contiene ciò che l'MO5 vi ha scritto dall'ultimo scaricamento.\n"
               "Scaricarlo prima che venga sostituito?"},
    /* 529 */ {"Le Thomson MO5 dans le navigateur. Rien n'est envoyé nulle part : vos fichiers et votre "
               "mo5.rom restent dans ce navigateur.",
               "The Thomson MO5 in the browser. Nothing is sent anywhere: your files and your mo5.rom stay "
               "in this browser.",
               "Il Thomson MO5 nel browser. Nulla viene inviato altrove: i vostri file e il vostro mo5.rom "
               "restano in questo browser."},
    /* 530 */ {"?", "?", "?"},
    /* 531 */ {"?", "?", "?"},
    /* 532 */ {"?", "?", "?"},
    /* 533 */ {"?", "?", "?"},
    /* 534 */ {"?", "?", "?"},
    /* 535 */ {"?", "?", "?"},
    /* 536 */ {"?", "?", "?"},
    /* 537 */ {"?", "?", "?"},
    /* 538 */ {"?", "?", "?"},
    /* 539 */ {"?", "?", "?"},
    /* 540 */ {"?", "?", "?"},
    /* 541 */ {"?", "?", "?"},
    /* 542 */ {"?", "?", "?"},
    /* 543 */ {"?", "?", "?"},
    /* 544 */ {"?", "?", "?"},
    /* 545 */ {"?", "?", "?"},
    /* 546 */ {"?", "?", "?"},
    /* 547 */ {"?", "?", "?"},
    /* 548 */ {"?", "?", "?"},
    /* 549 */ {"?", "?", "?"},
    /* 550 */ {"?", "?", "?"},
    /* 551 */ {"?", "?", "?"},
    /* 552 */ {"?", "?", "?"},
    /* 553 */ {"?", "?", "?"},
    /* 554 */ {"?", "?", "?"},
    /* 555 */ {"?", "?", "?"},
    /* 556 */ {"?", "?", "?"},
    /* 557 */ {"?", "?", "?"},
    /* 558 */ {"?", "?", "?"},
    /* 559 */ {"?", "?", "?"},
};
// clang-format on

} // namespace

// The pointer leads to a string constant: it stays valid for the whole run and must be neither
// freed nor written to. Languages follow the columns, 0 French, 1 English, 2 Italian, so
// messageText(331, 0) is "Oui", messageText(331, 1) is "Yes" and messageText(331, 2) is "Sì".
// Texts with conversions come back unfilled, "%s" and all; the caller formats them and must pass
// arguments that match.
const char* messageText(int row, int language) {
    // Both indexes are checked before the table is touched, since a row of -1 or a language equal
    // to languageCount would read outside it. The answer is then an empty string and not null,
    // because callers put the result straight into a std::string or a %s, as warningText and
    // fatalError do, and neither takes a null pointer.
    if (row < 0 || row >= messageRows || language < 0 || language >= languageCount) return "";
    // The bounds check does not cover gaps in the table itself. Should it have fewer rows than
    // messageRows, or a row fewer than languageCount texts, the language fills the rest with null
    // pointers and the compiler accepts it. A comma lost between two texts does the same: the
    // neighbouring literals join into one, the later languages move up a column and the last
    // becomes null. An unused row has to keep its "?" entries for this reason, and to hold the
    // numbers of the rows after it.
    return table[row][language];
}

// Looks the language up on each call, so a change in the options shows at the next call, while a
// pointer fetched earlier still leads to the old language's text. A window that keeps its labels
// has to ask for them again after such a change.
const char* msg(int row) {
    // The option is passed on as it is: a language number outside the table makes every message
    // empty instead of falling back to one of the languages.
    return messageText(row, options.language);
}

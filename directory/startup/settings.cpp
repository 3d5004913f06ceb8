// The settings file "Rufdepot.ini" and the first start.
#include "directory/startup/settings.h"

#include <cstdint>
#include <iterator>
#include "directory/state/dialogs.h"
#include "files/safe_file.h"
#include "files/text_file.h"
#include "product.h"
#include "system/system.h"
#include "text/path_text.h"

namespace {
// Shown once at first start; the six "\n" pieces make the blank lines.
// Umlauts are split off into their own literal so that no letter after
// them is taken into the hex escape.
constexpr const char* kFirstStartPieces[] = {
    "Erster Start des Programmes:\n",
    "Sie werden nach dem Speicherort der zu verwaltenden Kurzwahldatei gefragt.\n",
    "Bitte w\xE4" "hlen Sie die Datei aus und best\xE4" "tigen Sie mit OK.\n",
    "\n",
    "Pfad und Dateinamen werden in der Datei Rufdepot.ini\n",
    "gespeichert und beim n\xE4" "chsten Start automatisch benutzt.\n",
    "\n",
    "Eine andere Kurzwahldatei \xF6" "ffnen Sie im Programm mit Strg+O; auch sie wird\n",
    "dann in Rufdepot.ini gespeichert und beim n\xE4" "chsten Start benutzt.\n",
    "\n",
    "Beim ersten Speichern eines Tages wird eine Sicherungskopie mit dem vorherigen\n",
    "Stand der Kurzwahl-Datei angelegt; ihr Name beginnt mit dem Datum des Tages,\n",
    "weitere Speicherungen desselben Tages lassen sie unver\xE4" "ndert.\n",
    "\n",
    "Das Programm erlaubt das Verwalten und Drucken (\xFC" "ber WordPad) der Kurzwahlliste.\n",
    "Zum Laden der Kurzwahlnummern in die Anlage ETS2106 benutzen Sie bitte wie bisher\n",
    "die Original-Software von Auerswald.\n",
    "\n",
    "Sie nutzen das Programm Rufdepot.exe kostenlos und auf eigenes Risiko.\n",
    "\n",
    "Probleme und Anregungen an " RUFDEPOT_CONTACT "\n",
};
// Pins the piece count, so adding or dropping a piece of the message fails the build until this is
// changed with it.
static_assert(std::size(kFirstStartPieces) == 21);

constexpr char kDefaultName[] = "Default.kw";
constexpr char kSpeedDialPattern[] = "Kurzwahldatei (*.kw)|*.kw";
constexpr int kSpeedDialPatternPosition = 0;
// IsLargeEnough refuses any file smaller than this many bytes.
constexpr int64_t kSmallestAcceptedSize = 11;

std::string FirstStartMessage() {
  std::string message;
  // Pieces are joined in order with nothing between them; each line break comes from the pieces
  // themselves.
  for (const char* piece : kFirstStartPieces) message += piece;
  return message;
}

}  // namespace

std::string NotFoundMessage(const std::string& path) {
  return "Kurzwahldatei " + path + " nicht gefunden";
}

std::string AskForSpeedDialFile(const std::string& suggested) {
  // An empty suggestion becomes kDefaultName, so the dialog never opens without a name.
  return ShowOpenFileDialog(kWindowTitle, suggested.empty() ? kDefaultName : suggested, kSpeedDialPattern,
                            kSpeedDialPatternPosition);
}

// A file whose size cannot be found reads as -1 (as closing.cpp tests for a missing file), which
// is below the limit, so it is refused too.
bool IsLargeEnough(const std::string& path) { return FileSizeOf(path) >= kSmallestAcceptedSize; }

void SetSpeedDialPath(ProgramState& state, const std::string& path) {
  // The file name is path with the folder's text removed, so folder + fileName, as SpeedDialPath
  // joins them, gives the chosen path again.
  state.speedDialFolder = FolderPart(path);
  state.speedDialFileName = RemoveText(path, state.speedDialFolder);
}

bool ReadSettings(ProgramState& state) {
  TextFile file;
  // On failure the state is left as it was, so the caller can fall back to the first start.
  if (!OpenForReading(kSettingsFileName, file)) return false;
  // Folder first, then file name: the order WriteSettings writes them in, and the two head lines
  // settings_tail keeps byte for byte.
  state.speedDialFolder = ReadTextLine(file);
  state.speedDialFileName = ReadTextLine(file);
  // Only the two lines are read; the recent files and window place after them belong to
  // settings_tail.
  CloseTextFile(file);
  return true;
}

bool FirstStart(ProgramState& state) {
  // The explanation comes before the dialog, so the user knows what the file chosen is used for.
  ShowMessage(kWindowTitle, FirstStartMessage(), kMbIconInformation);
  const std::string chosen = AskForSpeedDialFile("");
  // A cancelled dialog (empty path) or a file too small ends here with nothing set and nothing
  // written.
  if (chosen.empty() || !IsLargeEnough(chosen)) return false;
  SetSpeedDialPath(state, chosen);
  // A failed write only warns; true is still returned, so the chosen file is used for this run.
  RememberSpeedDialFile(state);
  return true;
}

bool WriteSettings(const ProgramState& state) {
  // Through a fresh file, so that the settings are never found half written.
  const std::string bytes = state.speedDialFolder + "\r\n" + state.speedDialFileName + "\r\n";
  return WriteFileSafely("", kSettingsFileName, FreshFileTag(kSettingsFileName, FreshKind::Settings), bytes);
}

std::string SettingsNotWrittenText() {
  // The folder is named because kSettingsFileName is relative and lands in the working folder.
  return "Rufdepot kann seine Einstellungen nicht in der Datei Rufdepot.ini im Arbeitsordner " + CurrentFolder() +
         " speichern (schreibgesch\xFCtzt oder kein Zugriff).\nDie gew\xE4hlte Kurzwahldatei wird nur f\xFC"
         "r diesen Lauf ge\xF6" "ffnet; beim n\xE4" "chsten Start ist sie nicht eingestellt.";
}

void RememberSpeedDialFile(const ProgramState& state) {
  if (!WriteSettings(state)) ShowMessage(kWindowTitle, SettingsNotWrittenText(), kMbIconWarning);
}

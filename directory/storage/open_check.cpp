#include "directory/storage/open_check.h"

#include "directory/storage/leftovers.h"
#include "directory/state/program_state.h"
#include "text/path_text.h"

namespace {
// Windows' usual limit, less room for the longest name a save gives a copy
// beside the file ("YYYYMMDD_hhmmss-NN_" in front of its name), so that
// every file a save touches can be named, sized and stamped.
constexpr size_t kLongestPath = 259;
constexpr size_t kLongestCopyPrefix = 19;
// And for a fresh file's name in the same folder:
// "~Rufdepot-<16 hex digits>-<8 hex digits>-<tag of 9>.tmp".
constexpr size_t kLongestFreshName = 49;

bool TooLong(const std::string& path) {
  return path.size() + kLongestCopyPrefix > kLongestPath ||
         FolderPart(path).size() + kLongestFreshName > kLongestPath;
}
}  // namespace

std::string TooLongText(const std::string& path) {
  return "Der Pfad der Kurzwahldatei " + path + " ist zu lang.\n" +
         "Rufdepot kann nur Kurzwahldateien verwalten, deren Pfad h\xF6" "chstens " +
         std::to_string(kLongestPath - kLongestCopyPrefix) +
         " Zeichen lang ist. Bitte legen Sie die Datei in einen Ordner mit k\xFC" "rzerem Pfad.";
}

std::string OpenProblemText(const std::string& path, FileProblem problem) {
  switch (problem) {
    case FileProblem::InUse:
      return "Die Kurzwahldatei " + path + " wird gerade von einem anderen Programm benutzt und kann nicht "
             "ge\xF6" "ffnet werden.\nBitte schlie\xDF" "en Sie das andere Programm und versuchen Sie es dann erneut.";
    case FileProblem::Folder:
      return path + " ist ein Ordner, keine Kurzwahldatei.";
    case FileProblem::Unreachable:
      return "Der Ordner der Kurzwahldatei " + path + " ist nicht erreichbar (etwa ein Netzlaufwerk, das "
             "noch nicht verbunden ist).\nBitte pr\xFC" "fen Sie die Verbindung und versuchen Sie es dann erneut.";
    case FileProblem::Denied:
      return "Rufdepot darf die Kurzwahldatei " + path + " nicht lesen (keine Berechtigung).";
    default:
      return "Die Kurzwahldatei " + path + " kann nicht ge\xF6" "ffnet werden.";
  }
}

OpenResult OpenSpeedDialForReading(const std::string& path, TextFile& file, std::string& why) {
  why.clear();
  if (TooLong(path)) {
    why = TooLongText(path);
    return OpenResult::Refused;
  }
  const std::string folder = FolderPart(path);
  const LeftoverOutcome leftovers = SettleLeftovers(folder, RemoveText(path, folder));
  const FileProblem problem = OpenToRead(path, file);
  if (problem == FileProblem::None) return OpenResult::Opened;
  if (problem == FileProblem::Missing)
    return leftovers == LeftoverOutcome::Declined ? OpenResult::MissingLeftoverKept : OpenResult::Missing;
  why = OpenProblemText(path, problem);
  return OpenResult::Refused;
}

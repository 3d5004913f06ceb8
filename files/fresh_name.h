// The names of fresh files: "~Rufdepot-<order>-<computer>-<tag>.tmp" beside
// the file they are written for. order (16 hex digits) grows with every
// fresh file made, finer than the clock's second, so the newest of many is
// known; computer (8 hex digits) says which computer wrote it, so that a
// folder shared by several is settled only by the one that wrote it; the tag
// (FreshFileTag) says for which file and what for. Whether its writer still
// runs is not in the name: the writer holds the file open (SysHeldByWriter).
#pragma once
#include <cstdint>
#include <string>

inline constexpr char kFreshPrefix[] = "~Rufdepot-";
inline constexpr char kFreshSuffix[] = ".tmp";

struct FreshName {
  bool valid = false;
  // An older version's "~Rufdepot-<process>-<number>[-<tag>].tmp": no order,
  // no computer.
  bool older = false;
  uint64_t order = 0;
  uint32_t computer = 0;
  std::string tag;  // empty when the older version wrote none
};

// The name (without folder) of a fresh file.
std::string FreshFileName(uint64_t order, uint32_t computer, const std::string& tag);
FreshName ParseFreshFileName(const std::string& name);
// The number that stands for a computer's name in fresh files' names.
uint32_t ComputerNumber(const std::string& computerName);
// This computer's number.
uint32_t ThisComputer();
// The order for the next fresh file this process makes: the clock's fine
// reading, or one more than the last order given when the clock has not
// moved on (or went back).
uint64_t NextFreshOrder();

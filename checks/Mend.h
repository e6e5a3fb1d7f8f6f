#pragma once
// Mending what a check found, where no judgement is needed: normal indices past their table
// take the table's normal nearest the surface around each voxel (checks/NeighbourhoodNormal.h),
// names without their zero are cut to 15 characters. Everything else is the user's to decide.

#include <string>
#include <vector>

#include "checks/Finding.h"

namespace quolm {

class TVoxel;
struct TModelFileCheck;

struct TMend {
    std::string Check; // the finding's check
    int Section = -1;
    std::string Text; // what changed, as a sentence: "section 1 (Turret): ..."
};

// Mends, in the model in memory, every finding marked Fixable; gives each change. Only the
// voxels and names concerned change (a window sets Changed when the list is not empty).
std::vector<TMend> MendModel(TVoxel& model, const std::vector<TFinding>& findings);

struct TFileMend {
    std::vector<TMend> Mends;  // the changes written; none when the file was left as it was
    std::string Refused;       // why a file with something to mend was left as it was
    bool ChangedSince = false; // refused because another program changed the file meanwhile
};

// Mends the model of a checked file and writes it through the atomic save, so a failed write
// leaves the old file. Only a file that still holds exactly the bytes the writer makes of the
// model read from it is written: then nothing but the mends changes. Any other file (laid out
// by another program) is left as it was, with the reason; so is a file that changed since it
// was read, up to the moment it would be replaced (ChangedSince).
TFileMend MendModelFile(TModelFileCheck& check);

} // namespace quolm

/*
 * Applies the mends to a model in memory, and to a checked file by comparing, mending and saving
 * in that order. The file's bytes are first compared with what the writer makes of the unmended
 * model, since after MendModel the two would differ by the mends themselves. The stamp taken when
 * the file was read guards both ends: the bytes read back here and the moment of the save. A
 * TFileMend with neither mends nor a refusal means there was nothing to do.
 */
#include "checks/Mend.h"

#include <new>
#include <system_error>

#include "checks/CheckIds.h"
#include "checks/FileCheck.h"
#include "checks/NeighbourhoodNormal.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "platform/ReadOnlyFile.h"

namespace quolm {

namespace {

const std::size_t NameLength = sizeof(TVoxelSectionHeader::Name);

std::string SectionText(const TVoxelSection& s, int k) {
    return "section " + std::to_string(k) + " (" + s.GetName() + ")";
}

// The normal the surface around each voxel calls for, for the voxels whose normal lies past
// the table; the others keep theirs. Gives how many changed.
std::uint64_t MendNormals(TVoxelSection& s) {
    // With a table of 100 entries, 0 to 99 stay and 100 upwards are picked. A mode without a table
    // has size 0 and would pick every voxel, but SetNeighbourhoodNormals returns 0 for it before
    // it picks.
    const std::size_t tableSize = GameNormals(s.Tailer.NormalsMode).size();
    return SetNeighbourhoodNormals(s, [tableSize](std::uint8_t n) { return n >= tableSize; });
}

// The file's bytes, when it is still the file read (`read`); none otherwise.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       const std::optional<TFileStamp>& read) {
    const TReadOnlyFile file(path);
    // Without a stamp from the reading there is nothing to compare, and the bytes are taken as
    // they are.
    if (read && !file.Stamp().Unchanged(*read)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(file.Size());
    if (!file.ReadAt(0, bytes.data(), bytes.size())) {
        return std::nullopt; // it shrank meanwhile
    }
    return bytes;
}

const char* const ChangedSinceText =
    "left as it was: it changed since it was read (another program wrote it)";

// Whether the file is still the one read.
bool StampStill(const std::string& path, const std::optional<TFileStamp>& read) {
    const std::optional<TFileStamp> now = StampOf(path);
    // A file that has no stamp now counts as changed, unless none was taken when it was read.
    return !read || (now && now->Unchanged(*read));
}

} // namespace

std::vector<TMend> MendModel(TVoxel& model, const std::vector<TFinding>& findings) {
    std::vector<TMend> mends;
    for (const TFinding& f : findings) {
        // Findings about the whole file carry section -1 and are passed over, as is an index the
        // model does not have. Names the animation shares are passed over too, because CheckModel
        // has cleared their flag.
        if (!f.Fixable || f.Section < 0 || std::size_t(f.Section) >= model.Sections.size()) {
            continue;
        }
        TVoxelSection& s = *model.Sections[std::size_t(f.Section)];
        if (f.Check == CheckId::NormalPastTable) {
            const std::string before = SectionText(s, f.Section);
            const std::uint64_t changed = MendNormals(s);
            if (changed > 0) {
                mends.push_back(
                    {f.Check, f.Section,
                     before + ": " + std::to_string(changed) +
                         (changed == 1 ? " voxel" : " voxels") +
                         " past the normals table given the normal of the surface around them"});
            }
        } else if (f.Check == CheckId::NameUnterminated && s.GetName().size() == NameLength) {
            // The text is taken before the cut, so that the message shows the full old name beside
            // the new one. The length test above makes a repeated finding harmless: after the
            // first cut the name no longer fills the field.
            const std::string before = SectionText(s, f.Section);
            // Index 15 of 16 becomes the zero: "ABCDEFGHIJKLMNOP" turns into "ABCDEFGHIJKLMNO".
            s.Header.Name[NameLength - 1] = '\0';
            mends.push_back({f.Check, f.Section, before + ": name cut to '" + s.GetName() + "'"});
        }
    }
    return mends;
}

TFileMend MendModelFile(TModelFileCheck& check) {
    TFileMend result;
    bool anything = false;
    for (const TFinding& f : check.Findings) {
        anything |= f.Fixable;
    }
    if (!anything || !check.Model) {
        return result;
    }
    try {
        const std::optional<std::vector<std::uint8_t>> bytes =
            ReadWholeFile(check.File, check.Stamp);
        if (!bytes) {
            result.Refused = ChangedSinceText;
            result.ChangedSince = true;
            return result;
        }
        if (*bytes != check.Model->SaveToBytes()) {
            result.Refused = "left as it was: its bytes are not laid out as this program writes "
                             "them, so a rewrite would change more than the mends";
            return result;
        }
        // From here on the model in memory holds the mends, even if the save below is refused. The
        // list goes into the result only after the save succeeds, so Mends never names a change
        // that was not written.
        std::vector<TMend> mends = MendModel(*check.Model, check.Findings);
        if (mends.empty()) {
            return result;
        }
        // Replaced only while it is still the file read: another program may write it while
        // the mends are made.
        TSaveOptions options;
        options.Unchanged = check.Stamp;
        const TFileResult saved = check.Model->SaveToFile(check.File, options);
        if (!saved.Ok()) {
            // CannotWrite alone does not tell why, so the stamp is compared again: a changed file
            // gets the "changed since" text, any other failure the save's own message and reason.
            result.ChangedSince =
                saved.Kind == TResultKind::CannotWrite && !StampStill(check.File, check.Stamp);
            result.Refused =
                result.ChangedSince
                    ? std::string(ChangedSinceText)
                    : "left as it was: " + saved.Message +
                          (saved.Reason.empty() ? std::string() : " (" + saved.Reason + ")");
            return result;
        }
        result.Mends = std::move(mends);
    } catch (const std::system_error& e) {
        result.Refused = std::string("left as it was: ") + e.what();
    } catch (const std::bad_alloc&) {
        result.Refused = "left as it was: not enough memory to mend it";
    }
    return result;
}

} // namespace quolm

#pragma once
// The branches of a network by key, enumerated in the order they were added (the order the
// level stores them in). Branches stay at their addresses until the next Add or Clear.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/track/Branch.h"

class BranchDictionary {
public:
    using Entry = std::pair<int, Branch>;

    BranchDictionary() = default;
    BranchDictionary(const BranchDictionary& other);
    BranchDictionary(BranchDictionary&& other) noexcept;
    BranchDictionary& operator=(const BranchDictionary& other);
    BranchDictionary& operator=(BranchDictionary&& other) noexcept;

    // Throws std::invalid_argument naming the key when it is already present.
    Branch& Add(int key, Branch branch);
    // Throws std::out_of_range naming the key when it is absent: a fault of the level data.
    Branch& At(int key);
    const Branch& At(int key) const;
    Branch* Find(int key);
    const Branch* Find(int key) const;
    bool ContainsKey(int key) const { return mIndex.count(key) > 0; }
    size_t Count() const { return mEntries.size(); }
    void Clear();
    // Changes, to a value no dictionary had before, whenever branches may have moved (Add,
    // Clear, copy, move), so a branch address kept with it is valid while it is unchanged.
    uint64_t Stamp() const { return mStamp; }

    std::vector<Entry>::iterator begin() { return mEntries.begin(); }
    std::vector<Entry>::iterator end() { return mEntries.end(); }
    std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return mEntries.end(); }

private:
    std::vector<Entry> mEntries;
    std::unordered_map<int, size_t> mIndex;
    uint64_t mStamp = NextStamp();

    static uint64_t NextStamp();
};

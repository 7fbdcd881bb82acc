/*
 * Stores branches in a vector for stable order and finds them through a map from key to vector
 * position. Each change of contents goes through both containers and draws a new stamp from one
 * counter shared by all dictionaries, which lets holders of branch addresses notice that they are
 * out of date.
 */
#include "game/track/BranchDictionary.h"

#include <stdexcept>
#include <string>

uint64_t BranchDictionary::NextStamp() {
    // Main thread only, like the networks themselves.
    static uint64_t next = 0;
    // The first stamp is 1, so 0 never matches a real dictionary.
    return ++next;
}

// mStamp is left out on purpose: its default initializer draws a fresh stamp, since the copied
// branches live at new addresses.
BranchDictionary::BranchDictionary(const BranchDictionary& other) : mEntries(other.mEntries), mIndex(other.mIndex) {}

BranchDictionary::BranchDictionary(BranchDictionary&& other) noexcept
    : mEntries(std::move(other.mEntries)), mIndex(std::move(other.mIndex)) {
    // A moved-from container has unspecified contents; clearing makes the source empty and
    // consistent.
    other.Clear();
}

BranchDictionary& BranchDictionary::operator=(const BranchDictionary& other) {
    if (this != &other) {
        mEntries = other.mEntries;
        mIndex = other.mIndex;
        mStamp = NextStamp();
    }
    return *this;
}

BranchDictionary& BranchDictionary::operator=(BranchDictionary&& other) noexcept {
    if (this != &other) {
        mEntries = std::move(other.mEntries);
        mIndex = std::move(other.mIndex);
        mStamp = NextStamp();
        other.Clear();
    }
    return *this;
}

Branch& BranchDictionary::Add(int key, Branch branch) {
    if (ContainsKey(key)) throw std::invalid_argument("the branch key " + std::to_string(key) + " is used twice");
    mStamp = NextStamp();
    // The size before appending is the new entry's position, so this must precede the
    // emplace_back.
    mIndex.emplace(key, mEntries.size());
    mEntries.emplace_back(key, std::move(branch));
    return mEntries.back().second;
}

Branch& BranchDictionary::At(int key) {
    return const_cast<Branch&>(std::as_const(*this).At(key));
}

const Branch& BranchDictionary::At(int key) const {
    if (const Branch* b = Find(key)) return *b;
    throw std::out_of_range("the track network has no branch with key " + std::to_string(key));
}

Branch* BranchDictionary::Find(int key) {
    return const_cast<Branch*>(std::as_const(*this).Find(key));
}

const Branch* BranchDictionary::Find(int key) const {
    auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
}

void BranchDictionary::Clear() {
    mEntries.clear();
    mIndex.clear();
    mStamp = NextStamp();
}

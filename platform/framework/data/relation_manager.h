#pragma once
// The relation manager of one data file: deletes and key changes that carry the file's relation
// rules (cascade, restrict, clear) to the child files, all in one transaction.
#include <string>
#include <string_view>

#include "platform/framework/data/file_manager.h"

namespace crv {

class RelationManager {
public:
    explicit RelationManager(FileManager& files);
    ~RelationManager();
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    // What remove/update return when a restrict rule refused them (the handler has been told).
    static constexpr int Restricted = -1;

    FileManager& files() const { return files_; }
    // The relation manager of a data file, by name (children are found this way).
    static RelationManager* find(std::string_view fileName);

    int open();  // this file and every file below it
    int close();
    // Deletes the record last read, after the delete rules of every relation below it.
    // 0, Restricted, or an error code (reported); nothing is changed unless all succeeds.
    int remove();
    // Writes the record last read, first carrying a changed parent key to the children; a
    // restricted change puts the linking fields back to their stored values.
    int update();

private:
    int applyDelete();
    int applyUpdate();
    int openTree(int direction);
    int inTransaction(int (RelationManager::*work)());

    FileManager& files_;
    // The registry's key, kept so that the destructor, which may run at static destruction after
    // the thread's file objects are gone, reads no file.
    std::string key_;
};

} // namespace crv

// The JSON form of one object's record, shared by the record file and the change file.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/wps/record.h"

nlohmann::json WpsRecordToJson(const WpsObjectRecord& record);
// Throws std::runtime_error saying what is wrong (where names the record) when j does not
// have a record's shape.
WpsObjectRecord WpsRecordFromJson(const nlohmann::json& j, const std::string& where);

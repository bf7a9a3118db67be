#pragma once

struct AdminPlan;

/// Carries out a planned administrator command: its request, its change to the client, or its refusal.
void RunAdminPlan(const AdminPlan& plan);

/// Appends "%d,%f,%f" of the monster and its point to the monster log; nothing when the file cannot be opened.
void AppendMonsterLog(const char* path, int monster, float x, float z);

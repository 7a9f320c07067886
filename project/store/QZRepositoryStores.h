#pragma once

// Start-up of the repository services: repository projects open as read-only
// stores of the registered classes, and the process-wide repository manager
// and path replacement list are created. The shut-down frees both.
void StartRepositoryServices();
void StopRepositoryServices();

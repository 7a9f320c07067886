#pragma once

// The C interface between the program and a source-code-control provider library: the
// exports a provider may have and their argument lists. Plain C types only, so that a
// provider needs nothing but this header. Texts and file names are UTF-8 with "/"; the
// owner window is an opaque number the provider only hands back to the desktop.

#include <stdint.h>

extern "C" {

// 0 is success, values above 0 are notices, values below 0 errors.
typedef int32_t QZSccResult;

// The sizes of the buffers the caller hands over and the provider may rewrite, the ending
// zero included.
enum
{
    QZSccInitBufferSize = 1025,
    QZSccLocalPathSize = 262,
    QZSccUserSize = 33,
    QZSccProjectNameSize = 262,
    QZSccAuxPathSize = 301,
    // One call names at most this many files.
    QZSccMaxFiles = 65536
};

typedef int32_t (*QZSccTextOutCallback)(const char* AMessage, int32_t AKind);
// Returns 0 to stop the listing.
typedef int32_t (*QZSccListCallback)(void* ACallerData, int32_t AAddKeep, int32_t AStatus,
                                     const char* AFileName);

typedef QZSccResult (*QZSccInitializeProc)(void** AContext, uintptr_t AWindow, const char* ACallerName,
                                           char* AProviderName, int32_t* ACapabilities, char* AAuxPathLabel,
                                           int32_t* ACheckoutCommentLength, int32_t* ACommentLength);
typedef QZSccResult (*QZSccUninitializeProc)(void* AContext);
// The major version in the high 16 bits, the minor in the low 16 bits.
typedef int32_t (*QZSccGetVersionProc)(void);
typedef QZSccResult (*QZSccOpenProjectProc)(void* AContext, uintptr_t AWindow, char* AUser,
                                            char* AProjectName, const char* ALocalPath, char* AAuxPath,
                                            const char* AComment, QZSccTextOutCallback ATextOut,
                                            int32_t AFlags);
typedef QZSccResult (*QZSccCloseProjectProc)(void* AContext);
typedef QZSccResult (*QZSccGetProjPathProc)(void* AContext, uintptr_t AWindow, char* AUser,
                                            char* AProjectName, char* ALocalPath, char* AAuxPath,
                                            int32_t AAllowChangePath, int32_t* ANewProject);
// Get, check-in, check-out, undo check-out, remove, history: a list of files and options.
typedef QZSccResult (*QZSccFilesProc)(void* AContext, uintptr_t AWindow, int32_t ACount,
                                      const char* const* ANames, int32_t AOptions, void* AOptionData);
typedef QZSccResult (*QZSccCommentFilesProc)(void* AContext, uintptr_t AWindow, int32_t ACount,
                                             const char* const* ANames, const char* AComment,
                                             int32_t AOptions, void* AOptionData);
typedef QZSccResult (*QZSccAddProc)(void* AContext, uintptr_t AWindow, int32_t ACount,
                                    const char* const* ANames, const char* AComment, const int32_t* AOptions,
                                    void* AOptionData);
typedef QZSccResult (*QZSccQueryInfoProc)(void* AContext, int32_t ACount, const char* const* ANames,
                                          int32_t* AStatus);
typedef QZSccResult (*QZSccPopulateListProc)(void* AContext, int32_t ACommand, int32_t ACount,
                                             const char* const* ANames, QZSccListCallback APopulate,
                                             void* ACallerData, int32_t* AStatus, int32_t AOptions);
typedef QZSccResult (*QZSccDiffProc)(void* AContext, uintptr_t AWindow, const char* AFileName,
                                     int32_t AOptions, void* AOptionData);
typedef QZSccResult (*QZSccContextProc)(void* AContext);
// Fills one value per file: 0 unchanged, anything else changed.
typedef QZSccResult (*QZSccEnumChangedFilesProc)(void* AContext, uintptr_t AWindow, int32_t ACount,
                                                 const char* const* ANames, int32_t* AChanged);
// An export the program resolves but never calls.
typedef void (*QZSccUncalledProc)(void);
}

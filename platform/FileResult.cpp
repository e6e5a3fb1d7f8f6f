/*
 * Builds failed results, leaving the fields it is not given at their defaults.
 */
#include "platform/FileResult.h"

namespace quolm {

TFileResult FileFailure(TResultKind kind, const std::string& file, const std::string& message,
                        int code) {
    TFileResult result;
    result.Kind = kind;
    result.File = file;
    result.Message = message;
    result.Code = code;
    return result;
}

TFileResult SystemFailure(TResultKind kind, const std::string& file, const std::system_error& e) {
    TFileResult result = FileFailure(kind, file, e.what());
    // The code's own text, without any context that what() puts around it.
    result.Reason = e.code().message();
    return result;
}

} // namespace quolm

# Framework libraries with one trackpad that plays frames of its own: each is one source that
# defines its device, plus the shared library plumbing.
function(quorelle_add_playing_framework name source)
    add_library(${name} MODULE ${source}
        ${PROJECT_SOURCE_DIR}/tests/support/playing-framework/PlayingFramework.cpp)
    target_link_libraries(${name} PRIVATE quorelle-multitouch-frames)
    target_include_directories(${name} PRIVATE
        ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/support/playing-framework)
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

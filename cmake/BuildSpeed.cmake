# A clean build on two cores spends most of its time parsing the same standard, Qt and GoogleTest headers
# and generating the same inline code in every file. Two remedies, each with an option to turn it off:
# - precompiled headers, compiled once for each kind of target (Qt libraries, Qt tests, logic tests) and
#   reused by every target of that kind, which all share the same flags;
# - unity builds: a library compiles a few of its files as one unit, a test program all of its files.
option(TP_PCH "Precompile the common headers" ON)
option(TP_UNITY "Compile several files as one unit" ON)

set(TP_PCH_STD <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(TP_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
    <QPainter> <QPointer> <QPushButton> <QTimer> <QVBoxLayout> <QWidget>)

# tp_pch_host(<name> HEADERS ... LINKS ...): a target that only compiles the header set, for others to reuse.
function(tp_pch_host name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    if(NOT TP_PCH)
        return()
    endif()
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# tp_use_pch(<target> <host>)
function(tp_use_pch target host)
    if(TP_PCH)
        target_precompile_headers(${target} REUSE_FROM ${host})
    endif()
endfunction()

# tp_unity(<target> <files per unit>): 0 puts all of the target's files into one unit.
function(tp_unity target batch)
    if(TP_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    endif()
endfunction()

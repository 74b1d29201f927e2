# Refuses an include that points up a layer. Run as a script:
#   cmake -DROOT=<folder of the layers> -DTABLE=<layer table> [-DSTAMP=<file>] -P CheckLayers.cmake
# The table has one line per layer, "name|folder,folder...|used layer,used layer...": a file
# belongs to the layer whose folder (ending in "/", or a file's own path) is the longest one above
# it, and may include its own layer's headers and those of the layers named. Every quoted include
# is resolved to the file it names, as the compiler would find it (beside the including file, then
# under ROOT, then under ROOT's parent, the repository root on every include path), so a relative
# or "platform/..." spelling is judged like any other. An include outside ROOT that exists is
# refused too: the layers use nothing above them. Every refusal is printed, then the script
# fails; else STAMP is touched.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${TABLE}" table_lines)
set(layers "")
foreach(line IN LISTS table_lines)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    string(REPLACE "|" ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 folders)
    list(GET fields 2 uses)
    string(REPLACE "," ";" folders "${folders}")
    string(REPLACE "," ";" uses "${uses}")
    list(APPEND layers ${name})
    set(folders_${name} ${folders})
    set(uses_${name} ${name} ${uses})
endforeach()

# The layer of a path relative to ROOT: its longest folder in the table; empty when none holds it.
function(layer_of path out)
    set(best "")
    set(best_length -1)
    foreach(name IN LISTS layers)
        foreach(folder IN LISTS folders_${name})
            string(LENGTH "${folder}" length)
            string(SUBSTRING "${path}" 0 ${length} head)
            if(head STREQUAL folder AND length GREATER best_length)
                set(best ${name})
                set(best_length ${length})
            endif()
        endforeach()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

get_filename_component(root "${ROOT}" ABSOLUTE)
get_filename_component(top "${root}" DIRECTORY)
set(refusals "")
foreach(name IN LISTS layers)
    foreach(folder IN LISTS folders_${name})
        if(folder MATCHES "/$")
            file(GLOB_RECURSE files "${root}/${folder}*.h" "${root}/${folder}*.cpp")
        else()
            set(files "${root}/${folder}")  # one file with a layer of its own
        endif()
        foreach(file IN LISTS files)
            file(RELATIVE_PATH relative "${root}" "${file}")
            layer_of("${relative}" owner)
            if(NOT owner STREQUAL name)
                continue()  # a deeper folder's layer judges it
            endif()
            get_filename_component(here "${file}" DIRECTORY)
            string(REPLACE ";" ", " allowed "${uses_${name}}")
            file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
            foreach(include IN LISTS includes)
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" named
                       "${include}")
                set(found "")
                foreach(base IN ITEMS "${here}" "${root}" "${top}")
                    if(EXISTS "${base}/${named}" AND NOT IS_DIRECTORY "${base}/${named}")
                        get_filename_component(found "${base}/${named}" REALPATH)
                        break()
                    endif()
                endforeach()
                if(found STREQUAL "")
                    continue()  # generated in the build tree, or a system header
                endif()
                file(RELATIVE_PATH target "${root}" "${found}")
                if(target MATCHES "^\\.\\./")
                    list(APPEND refusals "${relative}: \"${named}\" lies outside the layers \
(${name} uses only ${allowed})")
                    continue()
                endif()
                layer_of("${target}" used)
                if("${used}" STREQUAL "" OR used IN_LIST uses_${name})
                    continue()
                endif()
                list(APPEND refusals "${relative}: \"${named}\" is in layer ${used}, above ${name} \
(${name} uses only ${allowed})")
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(refusals)
    list(JOIN refusals "\n  " text)
    message(FATAL_ERROR "an include points up a layer:\n  ${text}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()

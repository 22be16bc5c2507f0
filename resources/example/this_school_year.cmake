# cmake -DIN=example_class.json -DOUT=... -P this_school_year.cmake
# The example class is written for the school year 2025/2026. This moves it to the school year of
# the day of the build (from September on, the year that begins then): the school year, the three
# dates of the documents, the pupils' years of birth and the year in their evidence numbers. The
# day honours SOURCE_DATE_EPOCH, so a package built twice from one source is the same.
set(written_for 2025)
string(TIMESTAMP year "%Y")
string(TIMESTAMP month "%m")
if(month LESS 9)
  math(EXPR year "${year} - 1")
endif()
math(EXPR shift "${year} - ${written_for}")
file(READ "${IN}" json)

# Choices: the index of the entry in the list of school years (101) or of years (112, 116, 122).
foreach(key 101 112 116 122)
  string(REGEX MATCH "\\[${key},0,([0-9]+)\\]" record "${json}")
  if(NOT record)
    message(FATAL_ERROR "${IN} has no record ${key}")
  endif()
  math(EXPR index "${CMAKE_MATCH_1} + ${shift}")
  string(REPLACE "${record}" "[${key},0,${index}]" json "${json}")
endforeach()

# Texts that end in a year: the years of birth (209) and the evidence numbers (213, "17/2024").
# Each record is first replaced by a mark of its own, so that no year is moved twice.
set(moved_records "")
foreach(key 209 213)
  string(REGEX MATCHALL "\\[${key},0,\"[^\"]*[0-9][0-9][0-9][0-9]\"\\]" records "${json}")
  list(REMOVE_DUPLICATES records)
  foreach(record IN LISTS records)
    string(REGEX MATCH "^(.*)([0-9][0-9][0-9][0-9])(\"\\])$" parts "${record}")
    math(EXPR moved "${CMAKE_MATCH_2} + ${shift}")
    list(LENGTH moved_records mark)
    list(APPEND moved_records "${CMAKE_MATCH_1}${moved}${CMAKE_MATCH_3}")
    string(REPLACE "${record}" "@record${mark}@" json "${json}")
  endforeach()
endforeach()
set(mark 0)
foreach(record IN LISTS moved_records)
  string(REPLACE "@record${mark}@" "${record}" json "${json}")
  math(EXPR mark "${mark} + 1")
endforeach()

file(WRITE "${OUT}" "${json}")

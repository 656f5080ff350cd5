target_sources(tolva_core PRIVATE
  text/AnsiCodec.cpp
  text/Iconv.cpp
  text/TextFile.cpp
)

target_sources(tolva_core PRIVATE
  text/AnsiCodec.cpp
  text/TextFile.cpp
)

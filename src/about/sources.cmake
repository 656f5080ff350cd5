target_sources(tolva_ui PRIVATE
  about/frmVersion.cpp
)

*# VORAN problem data file (job.dat), read by prepconv.  Every statement ends
*# with ';'.  Sections come in the order the converter's grammar fixes:
*# settings, intervals, nodes, elements, local axes, materials, then the
*# conditions, loads and special elements.
*#
*# Numbers: reals always carry a point or an exponent ("%#.15g"), because the
*# converter reads 0 as an integer and refuses it where a real is required.
*# Several values of one command (*ElemsConec, *GlobalNodes) are written with
*# the integer format " %i", so they stay apart whether or not GiD puts a
*# blank between them itself; the converter takes any number of blanks.
*intformat "%i"
*realformat "%#.15g"
*#
*# ---- 1. problem settings
*if(strcmp(GenData(Dimension),"3D")==0)
NDIME 3;
*else
NDIME 2;
CLASS *GenData(Class_2D);
*endif
ANALYSIS *GenData(Analysis);
*if(strcmp(GenData(Analysis),"STATIC")==0)
STATIC *GenData(Static_load_cases,int);
*elseif(strcmp(GenData(Analysis),"MODAL")==0)
MODAL *GenData(Number_of_modes,int);
*elseif(strcmp(GenData(Analysis),"MODAL_RESANTIRES")==0)
MODAL_RESANTIRES *GenData(Number_of_modes,int);
*elseif(strcmp(GenData(Analysis),"HARMONIC")==0)
HARMONIC;
*elseif(strcmp(GenData(Analysis),"TRANSIENT")==0)
TRANSIENT *GenData(Transient_method) *GenData(Transient_n1,int) *GenData(Transient_n2,int) *GenData(Transient_p1,real) *GenData(Transient_p2,real) *GenData(Transient_p3,real) *GenData(Transient_p4,real);
NUMBER_OF_TIME_STEPS *GenData(Number_of_time_steps,int);
*endif
PRINTING *GenData(Printing,int);
PRECISION *GenData(Precision);
LOSSES *GenData(Losses);
STRESS *GenData(Stress);
*if(strcmp(GenData(Incident_pressure),"None")!=0)
INCIDENT_PRESSURE *GenData(Incident_pressure);
*endif
SCALE *GenData(Scale,real);
*#
*# ---- 2. frequency intervals (harmonic analysis only)
*if(strcmp(GenData(Analysis),"HARMONIC")==0)
*loop intervals
INTERVAL *LoopVar;
TYPE *IntvData(Interval_type);
*if(strcmp(IntvData(Interval_type),"SINGLE_FREQUENCY")==0)
FREQUENCY *IntvData(Frequency,real);
*else
MIN_FREQUENCY *IntvData(Min_frequency,real);
MAX_FREQUENCY *IntvData(Max_frequency,real);
NUMBER_OF_FREQUENCIES *IntvData(Number_of_frequencies,int);
*if(strcmp(IntvData(Interval_type),"LOGARITHMIC_DISTRIBUTION")==0)
WEIGHT *IntvData(Weight,real);
*endif
*endif
*end intervals
*endif
*#
*# ---- 3. nodes
*set elems(all)
NUMBER NODES *npoin;
*loop nodes
*if(strcmp(GenData(Dimension),"3D")==0)
NODE *NodesNum *NodesCoord(1,real) *NodesCoord(2,real) *NodesCoord(3,real);
*else
NODE *NodesNum *NodesCoord(1,real) *NodesCoord(2,real);
*endif
*end nodes
*#
*# ---- 4. elements: quadratic only (3-node lines, 6-node triangles, 8-node
*# quadrilaterals, 10-node tetrahedra, 15-node prisms, 20-node hexahedra), in
*# GiD's own node order, corners first, which the converter expects.  Lines
*# are springs; one without a material is given material 1, which the solver
*# does not use for a spring.
NUMBER ELEMENTS *nelem;
*intformat " %i"
*set elems(Linear)
*loop elems
*if(ElemsNnode!=3)
*MessageBox VORAN needs quadratic elements: set Mesh > Quadratic type > Quadratic
*endif
*if(ElemsMat!=0)
ELEMENT*ElemsNum*ElemsMat*ElemsConec;
*else
ELEMENT*ElemsNum 1*ElemsConec;
*endif
*end elems
*set elems(Triangle)
*loop elems
*if(ElemsNnode!=6)
*MessageBox VORAN needs quadratic elements: set Mesh > Quadratic type > Quadratic (not Quadratic9)
*endif
*if(ElemsMat==0)
*MessageBox Every surface and volume needs a material
*endif
ELEMENT*ElemsNum*ElemsMat*ElemsConec;
*end elems
*set elems(Quadrilateral)
*loop elems
*if(ElemsNnode!=8)
*MessageBox VORAN needs quadratic elements: set Mesh > Quadratic type > Quadratic (not Quadratic9)
*endif
*if(ElemsMat==0)
*MessageBox Every surface and volume needs a material
*endif
ELEMENT*ElemsNum*ElemsMat*ElemsConec;
*end elems
*set elems(Tetrahedra)
*loop elems
*if(ElemsNnode!=10)
*MessageBox VORAN needs quadratic elements: set Mesh > Quadratic type > Quadratic (not Quadratic9)
*endif
*if(ElemsMat==0)
*MessageBox Every surface and volume needs a material
*endif
ELEMENT*ElemsNum*ElemsMat*ElemsConec;
*end elems
*set elems(Prism)
*loop elems
*if(ElemsNnode!=15)
*MessageBox VORAN needs quadratic elements: set Mesh > Quadratic type > Quadratic (not Quadratic9)
*endif
*if(ElemsMat==0)
*MessageBox Every surface and volume needs a material
*endif
ELEMENT*ElemsNum*ElemsMat*ElemsConec;
*end elems
*set elems(Hexahedra)
*loop elems
*if(ElemsNnode!=20)
*MessageBox VORAN needs quadratic elements: set Mesh > Quadratic type > Quadratic (not Quadratic9)
*endif
*if(ElemsMat==0)
*MessageBox Every surface and volume needs a material
*endif
ELEMENT*ElemsNum*ElemsMat*ElemsConec;
*end elems
*set elems(Pyramid)
*loop elems
*MessageBox VORAN has no pyramid elements: mesh the volumes with tetrahedra, prisms or hexahedra
*end elems
*set elems(all)
*intformat "%i"
*#
*# ---- 5. local axes, numbered 1.. by their order
*if(GenData(Number_of_local_axes,int)>=1)
LOCALAXES 1 *GenData(Axes1_angle_1,real) *GenData(Axes1_angle_2,real) *GenData(Axes1_angle_3,real) *GenData(Axes1_origin_X,real) *GenData(Axes1_origin_Y,real) *GenData(Axes1_origin_Z,real);
*endif
*if(GenData(Number_of_local_axes,int)>=2)
LOCALAXES 2 *GenData(Axes2_angle_1,real) *GenData(Axes2_angle_2,real) *GenData(Axes2_angle_3,real) *GenData(Axes2_origin_X,real) *GenData(Axes2_origin_Y,real) *GenData(Axes2_origin_Z,real);
*endif
*if(GenData(Number_of_local_axes,int)>=3)
LOCALAXES 3 *GenData(Axes3_angle_1,real) *GenData(Axes3_angle_2,real) *GenData(Axes3_angle_3,real) *GenData(Axes3_origin_X,real) *GenData(Axes3_origin_Y,real) *GenData(Axes3_origin_Z,real);
*endif
*if(GenData(Number_of_local_axes,int)>=4)
LOCALAXES 4 *GenData(Axes4_angle_1,real) *GenData(Axes4_angle_2,real) *GenData(Axes4_angle_3,real) *GenData(Axes4_origin_X,real) *GenData(Axes4_origin_Y,real) *GenData(Axes4_origin_Z,real);
*endif
*if(GenData(Number_of_local_axes,int)>=5)
LOCALAXES 5 *GenData(Axes5_angle_1,real) *GenData(Axes5_angle_2,real) *GenData(Axes5_angle_3,real) *GenData(Axes5_origin_X,real) *GenData(Axes5_origin_Y,real) *GenData(Axes5_origin_Z,real);
*endif
*if(GenData(Number_of_local_axes,int)>=6)
LOCALAXES 6 *GenData(Axes6_angle_1,real) *GenData(Axes6_angle_2,real) *GenData(Axes6_angle_3,real) *GenData(Axes6_origin_X,real) *GenData(Axes6_origin_Y,real) *GenData(Axes6_origin_Z,real);
*endif
*if(GenData(Number_of_local_axes,int)>=7)
LOCALAXES 7 *GenData(Axes7_angle_1,real) *GenData(Axes7_angle_2,real) *GenData(Axes7_angle_3,real) *GenData(Axes7_origin_X,real) *GenData(Axes7_origin_Y,real) *GenData(Axes7_origin_Z,real);
*endif
*if(GenData(Number_of_local_axes,int)>=8)
LOCALAXES 8 *GenData(Axes8_angle_1,real) *GenData(Axes8_angle_2,real) *GenData(Axes8_angle_3,real) *GenData(Axes8_origin_X,real) *GenData(Axes8_origin_Y,real) *GenData(Axes8_origin_Z,real);
*endif
*#
*# ---- 6. materials, numbered 1.. as GiD numbers the materials in use
*loop materials
MATERIAL *MatNum;
NAME *MatProp(0);
TYPE *MatProp(Material_type);
*if(strcmp(MatProp(Material_type),"ELASTIC")==0 || strcmp(MatProp(Material_type),"ELASTIC_LOSSES")==0 || strcmp(MatProp(Material_type),"ELASTIC_THERMAL")==0)
YOUNGS_MODULUS *MatProp(YOUNGS_MODULUS,real);
POISSON_RATIO *MatProp(POISSON_RATIO,real);
DENSITY *MatProp(DENSITY,real);
E_DP *MatProp(E_DP,real);
NU_DP *MatProp(NU_DP,real);
PERMEABILITY *MatProp(PERMEABILITY,real);
SPECIFIC_HEAT *MatProp(SPECIFIC_HEAT,real);
THERMAL_CONDUCTIVITY *MatProp(THERMAL_CONDUCTIVITY_X,real) *MatProp(THERMAL_CONDUCTIVITY_Y,real) *MatProp(THERMAL_CONDUCTIVITY_Z,real);
*elseif(strcmp(MatProp(Material_type),"FLUID")==0)
BULK_MODULUS *MatProp(BULK_MODULUS,real);
DENSITY *MatProp(DENSITY,real);
COMP_DP *MatProp(COMP_DP,real);
*elseif(strcmp(MatProp(Material_type),"MAGNETIC")==0)
PERMEABILITY *MatProp(PERMEABILITY,real);
*elseif(strcmp(MatProp(Material_type),"PIEZOELECTRIC")==0 || strcmp(MatProp(Material_type),"PIEZOELECTRIC_LOSSES")==0)
*if(strcmp(MatProp(SYMMETRY_CLASS),"CLASS_622")==0)
SYMMETRY_CLASS CLLASS_622;
*else
SYMMETRY_CLASS *MatProp(SYMMETRY_CLASS);
*endif
DENSITY *MatProp(DENSITY,real);
S11E *MatProp(S11E,real);
S12E *MatProp(S12E,real);
S13E *MatProp(S13E,real);
S14E *MatProp(S14E,real);
S15E *MatProp(S15E,real);
S16E *MatProp(S16E,real);
S21E *MatProp(S21E,real);
S22E *MatProp(S22E,real);
S23E *MatProp(S23E,real);
S24E *MatProp(S24E,real);
S25E *MatProp(S25E,real);
S26E *MatProp(S26E,real);
S31E *MatProp(S31E,real);
S32E *MatProp(S32E,real);
S33E *MatProp(S33E,real);
S34E *MatProp(S34E,real);
S35E *MatProp(S35E,real);
S36E *MatProp(S36E,real);
S41E *MatProp(S41E,real);
S42E *MatProp(S42E,real);
S43E *MatProp(S43E,real);
S44E *MatProp(S44E,real);
S45E *MatProp(S45E,real);
S46E *MatProp(S46E,real);
S51E *MatProp(S51E,real);
S52E *MatProp(S52E,real);
S53E *MatProp(S53E,real);
S54E *MatProp(S54E,real);
S55E *MatProp(S55E,real);
S56E *MatProp(S56E,real);
S61E *MatProp(S61E,real);
S62E *MatProp(S62E,real);
S63E *MatProp(S63E,real);
S64E *MatProp(S64E,real);
S65E *MatProp(S65E,real);
S66E *MatProp(S66E,real);
D11 *MatProp(D11,real);
D12 *MatProp(D12,real);
D13 *MatProp(D13,real);
D14 *MatProp(D14,real);
D15 *MatProp(D15,real);
D16 *MatProp(D16,real);
D21 *MatProp(D21,real);
D22 *MatProp(D22,real);
D23 *MatProp(D23,real);
D24 *MatProp(D24,real);
D25 *MatProp(D25,real);
D26 *MatProp(D26,real);
D31 *MatProp(D31,real);
D32 *MatProp(D32,real);
D33 *MatProp(D33,real);
D34 *MatProp(D34,real);
D35 *MatProp(D35,real);
D36 *MatProp(D36,real);
E11T/E0 *MatProp(E11T_E0,real);
E12T/E0 *MatProp(E12T_E0,real);
E13T/E0 *MatProp(E13T_E0,real);
E21T/E0 *MatProp(E21T_E0,real);
E22T/E0 *MatProp(E22T_E0,real);
E23T/E0 *MatProp(E23T_E0,real);
E31T/E0 *MatProp(E31T_E0,real);
E32T/E0 *MatProp(E32T_E0,real);
E33T/E0 *MatProp(E33T_E0,real);
E11S/E0 *MatProp(E11S_E0,real);
E33S/E0 *MatProp(E33S_E0,real);
DELTA_M *MatProp(DELTA_M,real);
DELTA_P *MatProp(DELTA_P,real);
DELTA_D *MatProp(DELTA_D,real);
*elseif(strcmp(MatProp(Material_type),"MAGNETOSTRICTIVE")==0)
*if(strcmp(MatProp(SYMMETRY_CLASS),"CLASS_622")==0)
SYMMETRY_CLASS CLLASS_622;
*else
SYMMETRY_CLASS *MatProp(SYMMETRY_CLASS);
*endif
DENSITY *MatProp(DENSITY,real);
S11H *MatProp(S11H,real);
S12H *MatProp(S12H,real);
S13H *MatProp(S13H,real);
S33H *MatProp(S33H,real);
S44H *MatProp(S44H,real);
D11 *MatProp(D11,real);
D12 *MatProp(D12,real);
D13 *MatProp(D13,real);
D14 *MatProp(D14,real);
D15 *MatProp(D15,real);
D16 *MatProp(D16,real);
D21 *MatProp(D21,real);
D22 *MatProp(D22,real);
D23 *MatProp(D23,real);
D24 *MatProp(D24,real);
D25 *MatProp(D25,real);
D26 *MatProp(D26,real);
D31 *MatProp(D31,real);
D32 *MatProp(D32,real);
D33 *MatProp(D33,real);
D34 *MatProp(D34,real);
D35 *MatProp(D35,real);
D36 *MatProp(D36,real);
MU11S/MU0 *MatProp(MU11S_MU0,real);
MU33S/MU0 *MatProp(MU33S_MU0,real);
DELTA_M *MatProp(DELTA_M,real);
DELTA_P *MatProp(DELTA_P,real);
DELTA_D *MatProp(DELTA_D,real);
*elseif(strcmp(MatProp(Material_type),"THERMAL")==0)
DENSITY *MatProp(DENSITY,real);
SPECIFIC_HEAT *MatProp(SPECIFIC_HEAT,real);
THERMAL_CONDUCTIVITY *MatProp(THERMAL_CONDUCTIVITY_X,real) *MatProp(THERMAL_CONDUCTIVITY_Y,real) *MatProp(THERMAL_CONDUCTIVITY_Z,real);
*else
*MessageBox A material has no VORAN material type: make every material from one of the Material_kinds
*endif
*end materials
*#
*# ---- 7. displacements and rotations: one definition, then its node
*# ---- 8. point forces
*# ---- 9. electric potentials
*Set Cond Point_Displacement *nodes
*Add Cond Line_Displacement *nodes
*Add Cond Surface_Displacement *nodes
*loop nodes *OnlyInCond
CONDITION_DISPLACEMENT *Cond(X_kind) *Cond(X_amplitude,real) *Cond(X_phase,real) *Cond(X_group,int) *Cond(Y_kind) *Cond(Y_amplitude,real) *Cond(Y_phase,real) *Cond(Y_group,int) *Cond(Z_kind) *Cond(Z_amplitude,real) *Cond(Z_phase,real) *Cond(Z_group,int);
*NodesNum;
*end nodes
*Set Cond Point_Rotation *nodes
*Add Cond Line_Rotation *nodes
*Add Cond Surface_Rotation *nodes
*loop nodes *OnlyInCond
CONDITION_ROTATION *Cond(X_kind) *Cond(X_amplitude,real) *Cond(X_phase,real) *Cond(X_group,int) *Cond(Y_kind) *Cond(Y_amplitude,real) *Cond(Y_phase,real) *Cond(Y_group,int) *Cond(Z_kind) *Cond(Z_amplitude,real) *Cond(Z_phase,real) *Cond(Z_group,int);
*NodesNum;
*end nodes
*Set Cond Point_Force *nodes
*Add Cond Line_Force *nodes
*Add Cond Surface_Force *nodes
*loop nodes *OnlyInCond
POINT_FORCE *Cond(X_kind) *Cond(X_amplitude,real) *Cond(X_phase,real) *Cond(Y_kind) *Cond(Y_amplitude,real) *Cond(Y_phase,real) *Cond(Z_kind) *Cond(Z_amplitude,real) *Cond(Z_phase,real);
*NodesNum;
*end nodes
*Set Cond Point_Potential *nodes
*Add Cond Line_Potential *nodes
*Add Cond Surface_Potential *nodes
*loop nodes *OnlyInCond
CONDITION_POTENTIAL *NodesNum *Cond(Mode) *Cond(Amplitude,real) *Cond(Phase,real) *Cond(Group,int) *Cond(Resistance,real) *Cond(Capacitance,real) *Cond(Inductance,real) *Cond(Waveform) *Cond(Wave_p1,real) *Cond(Wave_p2,real) *Cond(Wave_p3,real);
*end nodes
*#
*# Face conditions: the loop visits the element that owns each loaded edge
*# (2D) or face (3D); *GlobalNodes are the face's nodes, corners first.
*intformat " %i"
*# ---- 10. radiating faces
*Set Cond Line_Radiating *elems *CanRepeat
*Add Cond Surface_Radiating *elems *CanRepeat
*loop elems *OnlyInCond
ELEM_RADIATING*ElemsNum*GlobalNodes;
*end elems
*# ---- 11. polarizations
*Set Cond Surface_Polarization *elems
*Add Cond Volume_Polarization *elems
*loop elems *OnlyInCond
ELEM_POLARIZATION*ElemsNum*Cond(Local_axes,int) *Cond(Coordinates);
*end elems
*# ---- 12. pressure faces
*Set Cond Line_Pressure *elems *CanRepeat
*Add Cond Surface_Pressure *elems *CanRepeat
*loop elems *OnlyInCond
ELEM_PRESSURE*ElemsNum *Cond(Mode) *Cond(Amplitude,real) *Cond(Phase,real)*Cond(Group,int)*GlobalNodes;
*end elems
*intformat "%i"
*# ---- 13. magnetic potentials
*Set Cond Point_Magnetic_potential *nodes
*Add Cond Line_Magnetic_potential *nodes
*Add Cond Surface_Magnetic_potential *nodes
*loop nodes *OnlyInCond
CONDITION_MAGNETIC_POTENTIAL *NodesNum *Cond(Mode) *Cond(Amplitude,real) *Cond(Phase,real) *Cond(Group,int);
*end nodes
*# ---- 14. inductors, one per point
*Set Cond Point_Inductor *nodes
*loop nodes *OnlyInCond
INDUCTOR *Cond(Shape) *Cond(Direction_X,real) *Cond(Direction_Y,real) *Cond(Direction_Z,real) *Cond(Centre_X,real) *Cond(Centre_Y,real) *Cond(Centre_Z,real) *Cond(Side_X,real) *Cond(Side_Y,real) *Cond(Side_Z,real) *Cond(Turns,int) *Cond(Size_1,real) *Cond(Size_2,real) *Cond(Size_3,real) *Cond(Size_4,real) *Cond(Size_5,real) *Cond(Size_6,real) *Cond(Excitation) *Cond(Amplitude,real) *Cond(Phase,real);
*end nodes
*intformat " %i"
*# ---- 15. line springs, on 3-node line elements
*Set Cond Line_Spring *elems
*loop elems *OnlyInCond
ELEM_LINE_SPRING*ElemsNum *Cond(Stiffness,real);
*end elems
*# ---- 16. boundary-element faces
*Set Cond Line_Boundary_elements *elems *CanRepeat
*Add Cond Surface_Boundary_elements *elems *CanRepeat
*loop elems *OnlyInCond
ELEM_BEM*ElemsNum*GlobalNodes;
*end elems
*# ---- 17. elastic shells on faces
*Set Cond Line_Shell *elems *CanRepeat
*Add Cond Surface_Shell *elems *CanRepeat
*loop elems *OnlyInCond
ELEM_ELASTIC_SHELL*ElemsNum *Cond(Thickness,real) *Cond(Young_modulus,real) *Cond(Poisson_ratio,real)*Cond(Density,int)*Cond(Identifier,int)*GlobalNodes;
*end elems
*# ---- 18. impedance faces
*Set Cond Line_Impedance *elems *CanRepeat
*Add Cond Surface_Impedance *elems *CanRepeat
*loop elems *OnlyInCond
ELEM_IMPEDANCE*Cond(N1,int) *Cond(R1,real) *Cond(R2,real) *Cond(R3,real) *Cond(R4,real) *Cond(R5,real) *Cond(R6,real)*Cond(N2,int) *Cond(R7,real) *Cond(R8,real) *Cond(R9,real) *Cond(R10,real) *Cond(R11,real) *Cond(R12,real)*ElemsNum*GlobalNodes;
*end elems
*# ---- 19. convection faces
*Set Cond Line_Convection *elems *CanRepeat
*Add Cond Surface_Convection *elems *CanRepeat
*loop elems *OnlyInCond
ELEM_CONVECTION *Cond(Coefficient,real) *Cond(Ambient_temperature,real)*ElemsNum*GlobalNodes;
*end elems
*intformat "%i"
*# ---- 20. temperatures
*Set Cond Point_Temperature *nodes
*Add Cond Line_Temperature *nodes
*Add Cond Surface_Temperature *nodes
*loop nodes *OnlyInCond
CONDITION_TEMPERATURE *NodesNum *Cond(Mode) *Cond(Value,real) *Cond(Group,int);
*end nodes
*# ---- 21. symmetry conditions
*Set Cond Point_Symmetry *nodes
*Add Cond Line_Symmetry *nodes
*Add Cond Surface_Symmetry *nodes
*loop nodes *OnlyInCond
CONDITION_SYMMETRY *NodesNum;
*end nodes
*# ---- 22. element properties (read and ignored by the converter)
*Set Cond Surface_Element_properties *elems
*Add Cond Volume_Element_properties *elems
*loop elems *OnlyInCond
ELEM_PROPERTIES *ElemsNum *Cond(P1,real) *Cond(P2,real) *Cond(P3,real);
*end elems

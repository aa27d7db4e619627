// y = ax³ + bx² + cx + d
FormulaPicture {
    objectName: "formula-poly3"
    image: "poly3.svg"
}
